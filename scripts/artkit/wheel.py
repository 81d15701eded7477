"""The spin wheel (atlas "wheel"): background, title plate, the board with its eight sector seats, the sector
prizes, the six spin items, the highlight, the start button's two faces, the item plates and bars, the puzzle
piece, the reward panel and the glow behind a flying prize.

Board geometry (960×960): centre (480, 480); seat k at radius SEAT_RING, k·45° clockwise from the top, seat
radius SEAT_RADIUS; the hub (HUB_RADIUS) takes the start button."""
from . import prizes, slot_panel
from .machine import placed
from .style import GOLD, SHADOW, bulbs_on_rect, glint, glow, gloss, plate, rays, round_button, sparkle, sticker
from .svg import Doc, circle, group, on_circle, path, rect, wedge

BOARD, CENTRE = 960, 480
SEAT_RING, SEAT_RADIUS, HUB_RADIUS = 330, 100, 150
SECTOR_COLOURS = [("#B14BE8", "#5A1A8C"), ("#FF5A8A", "#9C1454")]


def background():
    d = Doc(1080, 1920)
    d.add(rect(0, 0, 1080, 1920, d.vertical("#3C6FE0", "#12043A", "#3A1580")))
    d.add(rays(d, 540, 1000, 1500, 24, "#FFFFFF", 0.05))
    d.add(glow(d, 540, 1000, 640, "#FFB3F0", 0.35))
    d.add([sparkle(x, y, s, opacity=0.7) for x, y, s in
           ((120, 300, 26), (960, 360, 20), (80, 1500, 18), (1000, 1620, 26), (540, 240, 14), (200, 1800, 14))])
    d.add(rect(0, 1660, 1080, 260, d.vertical("#12043A", "#000000"), opacity=0.6))
    return d


def title_plate():
    d = Doc(820, 200)
    d.add(path("M60 20 L760 20 L816 100 L760 180 L60 180 L4 100 Z", SHADOW, opacity=0.5, transform="translate(0 8)"))
    d.add(path("M60 20 L760 20 L816 100 L760 180 L60 180 L4 100 Z", d.vertical(GOLD[0], GOLD[2], GOLD[1])))
    d.add(path("M76 36 L744 36 L792 100 L744 164 L76 164 L28 100 Z", d.vertical("#E53935", "#8E0E1E")))
    d.add(path("M90 44 L730 44 L756 80 L64 80 Z", "#FFFFFF", opacity=0.18))
    d.add(bulbs_on_rect(96, 28, 628, 144, 40, 6, "#FFF8D6"))
    return d


def board():
    d = Doc(BOARD, BOARD)
    c = CENTRE
    d.add(circle(c, c + 12, 476, SHADOW, opacity=0.55))
    d.add(circle(c, c, 474, d.vertical(GOLD[0], GOLD[2], GOLD[1])))
    d.add(circle(c, c, 446, "#2A0846"))
    for k in range(8):
        light, dark = SECTOR_COLOURS[k % 2]
        d.add(path(wedge(c, c, 436, k * 45 - 22.5, k * 45 + 22.5), d.radial([(0, dark), (1, light)], r=1.0)))
        x1, y1 = on_circle(c, c, 436, k * 45 - 22.5)
        d.add(path("M%d %d L%.1f %.1f" % (c, c, x1, y1), "none", stroke=GOLD[1], stroke_width=8))
    for k in range(24):
        x, y = on_circle(c, c, 460, k * 15)
        d.add(circle(x, y, 9, "#FFF8D6" if k % 2 == 0 else "#FFE27A"))
    for k in range(8):
        x, y = on_circle(c, c, SEAT_RING, k * 45)
        d.add(circle(x, y + 6, SEAT_RADIUS, SHADOW, opacity=0.5))
        d.add(circle(x, y, SEAT_RADIUS, d.vertical(GOLD[0], GOLD[2], GOLD[1])))
        d.add(circle(x, y, SEAT_RADIUS - 10, d.radial([(0, "#FFFFFF"), (1, "#D1C4E9")], cx=0.5, cy=0.4, r=0.7)))
    d.add(circle(c, c, HUB_RADIUS + 14, d.vertical(GOLD[0], GOLD[2], GOLD[1])))
    d.add(circle(c, c, HUB_RADIUS, d.vertical("#3C096C", "#12021F")))
    d.add(gloss(c, c - 300, 260, 70, 0.12))
    return d


def prize(draw, size=180, glow_colour=None):
    """A prize motif at its own size, optionally over a soft glow."""
    d = Doc(size, size)
    if glow_colour:
        d.add(glow(d, size / 2, size / 2, size / 2, glow_colour, 0.7))
    d.add(placed(sticker(draw(d), grow=8), size / 2, size / 2, size / 300 * 0.92))
    return d


def highlight():
    d = Doc(240, 240)
    d.add(circle(120, 120, 116, "none", stroke="#FFE27A", stroke_width=8, opacity=0.35))
    d.add(circle(120, 120, 108, "none", stroke="#FFF3B0", stroke_width=12, opacity=0.8))
    d.add(circle(120, 120, 100, "none", stroke="#FFFFFF", stroke_width=6))
    d.add(circle(120, 120, 96, d.radial([(0, "#FFFFFF", 0), (0.8, "#FFF3B0", 0.1), (1, "#FFE27A", 0.45)])))
    d.add([sparkle(x, y, 18, "#FFFFFF", 1) for x, y in ((34, 40), (206, 200), (210, 36))])
    return d


def start_button(free):
    """The hub's start button: a play badge to spin by ad, or a star for the free first spin."""
    d = Doc(280, 280)
    face = ("#FFB74D", "#E65100") if not free else ("#9CF06A", "#1E7B2E")
    d.add(round_button(d, 140, 136, 130, face))
    if free:
        from .svg import polygon, star_points
        d.add(sticker([polygon(star_points(140, 132, 74, 32, 5), d.vertical("#FFFFFF", "#FFF3B0"))], grow=6,
                      shadow_drop=5, colour="#0F3D12"))
    else:
        from .shared import video_badge_shapes
        d.add(sticker(video_badge_shapes(d, 140, 132, 62), grow=5, shadow_drop=5, colour="#5E2A00"))
    return d


def item_plate():
    d = Doc(170, 230)
    d.add(plate(d, 0, 0, 170, 222, 30, rim_width=7))
    d.add(circle(85, 84, 62, "#12021F", opacity=0.4))
    return d


def item_bar_trough():
    return slot_panel.bar_trough(140, 28)


def item_bar():
    return slot_panel.bar_fill(("#9CF06A", "#2E8B2E"), 140, 28)


def puzzle_icon():
    d = Doc(90, 90)
    piece = ("M14 26 H34 Q30 8 45 8 Q60 8 56 26 H76 V46 Q92 42 92 56 Q92 70 76 66 V84 H14 V66 Q28 70 28 56 "
             "Q28 42 14 46 Z")
    d.add(group(sticker([path(piece, d.vertical("#FFE27A", "#F57C00", "#FFC62E")), gloss(36, 38, 14, 6, 0.5)],
                        grow=4, shadow_drop=3), "translate(45 45) scale(0.84) translate(-53 -46)"))
    return d


def reward_panel():
    d = Doc(880, 820)
    d.add(plate(d, 0, 0, 880, 812, 80, rim_width=14))
    d.add(bulbs_on_rect(44, 24, 792, 764, 48, 6, "#FFF8D6", 0.8))
    d.add(glow(d, 440, 280, 220, "#FFE27A", 0.45))
    d.add(rays(d, 440, 280, 240, 16, "#FFE27A", 0.12))
    return d


def fly_trail():
    d = Doc(140, 140)
    return d.add(glint(d, 140, "#FFF3B0", 0.95, 46))


ITEM_PRIZES = prizes.ITEMS
