"""Each theme's machine and panel art (atlases "1" … "12"): img_bg_slots, img_bg, img_title, img_bg_jackpot.

The reel windows of img_bg_slots are fixed for every theme (REELS): the slot panel's glow and light overlays
use the same geometry, and the machine's layout places its reels over them.
"""
from .backdrops import scatter
from .style import GOLD, INK, SHADOW, bulbs_on_rect, glow, gloss, rays, sparkle, sticker
from .svg import Doc, circle, group, num, path, polygon, rect, tinted

MACHINE = (1040, 1200)
REEL_WIDTH, REEL_HEIGHT, REEL_TOP = 310, 1020, 90
REEL_LEFTS = (40, 365, 690)
PAY_LINE_Y = REEL_TOP + REEL_HEIGHT / 2
# Where the machine's bulbs sit (on the cabinet's rim), shared with the lit overlay of the slot panel.
BULB_BOX = (18, 18, 1004, 1164)
BULB_STEP, BULB_RADIUS = 56, 8


def machine(theme):
    d = Doc(*MACHINE)
    width, height = MACHINE
    light, dark = theme.cabinet
    d.add(rect(0, 10, width, height - 10, SHADOW, rx=70, opacity=0.6))
    d.add(rect(0, 0, width, height - 10, d.vertical(GOLD[0], GOLD[2], GOLD[1]), rx=70))
    d.add(rect(10, 10, width - 20, height - 30, d.vertical(light, dark), rx=62))
    d.add(rect(36, 36, width - 72, 70, "#FFFFFF", rx=35, opacity=0.12))
    d.add(bulbs_on_rect(*BULB_BOX, BULB_STEP, BULB_RADIUS, "#FFF8D6", 0.55))
    for left in REEL_LEFTS:
        d.add(_reel_window(d, left))
    d.add(_pay_line_marks(d))
    return d


def _reel_window(d, left):
    top, w, h = REEL_TOP, REEL_WIDTH, REEL_HEIGHT
    drum = d.linear([(0, "#9E9EB8"), (0.16, "#E8E8F4"), (0.4, "#FFFFFF"), (0.6, "#FFFFFF"), (0.84, "#E8E8F4"),
                     (1, "#9E9EB8")])
    return [
        rect(left - 10, top - 10, w + 20, h + 20, d.vertical(GOLD[0], GOLD[2], GOLD[1]), rx=26),
        rect(left - 4, top - 4, w + 8, h + 8, INK, rx=22),
        rect(left, top, w, h, drum, rx=18),
        rect(left + 14, top + 6, 18, h - 12, "#FFFFFF", rx=9, opacity=0.5),
    ]


def _pay_line_marks(d):
    y = PAY_LINE_Y
    red = d.vertical("#FF6F61", "#B71C1C")
    left = REEL_LEFTS[0] - 12
    right = REEL_LEFTS[-1] + REEL_WIDTH + 12
    return [polygon([(left - 26, y - 24), (left + 4, y), (left - 26, y + 24)], red, stroke=INK, stroke_width=4),
            polygon([(right + 26, y - 24), (right - 4, y), (right + 26, y + 24)], red, stroke=INK, stroke_width=4)]


def background(theme):
    d = Doc(1080, 1920)
    top, middle, bottom = theme.sky
    d.add(rect(0, 0, 1080, 1920, d.vertical(top, bottom, middle)))
    d.add(rays(d, 540, 760, 1400, 18, "#FFFFFF", 0.05))
    d.add(glow(d, 540, 760, 620, theme.glow, 0.35))
    d.add(_wallpaper(d, theme))
    d.add(scatter(d, theme.scatter, theme.glow, 1080, 1920, 46, theme.number * 101))
    d.add(rect(0, 1640, 1080, 280, d.vertical(bottom, "#000000"), opacity=0.55))
    d.add(rect(0, 1636, 1080, 8, GOLD[1], opacity=0.6))
    return d


def _wallpaper(d, theme):
    """Large faint silhouettes of the theme's own symbols, tilted, in the corners and along the sides."""
    out = []
    places = [(60, 260, -18, 1.1, 0), (1010, 420, 16, 1.0, 1), (40, 1180, 12, 1.2, 1), (1030, 1360, -14, 1.1, 0),
              (540, 1780, 0, 1.0, 2)]
    for x, y, angle, scale, which in places:
        motif = [tinted(element, "#FFFFFF") for element in theme.motifs[which](d)]
        transform = "translate(%d %d) rotate(%d) scale(%s) translate(-150 -150)" % (x, y, angle, scale)
        out.append(group(motif, transform, opacity=0.07))
    return out


def title(theme):
    d = Doc(820, 240)
    light, dark = theme.trim
    outer = "M70 30 L750 30 L816 120 L750 210 L70 210 L4 120 Z"
    inner = "M86 48 L734 48 L792 120 L734 192 L86 192 L28 120 Z"
    d.add(path(outer, SHADOW, opacity=0.5, transform="translate(0 8)"))
    d.add(path(outer, d.vertical(GOLD[0], GOLD[2], GOLD[1])))
    d.add(path(inner, d.vertical(light, dark)))
    d.add(path("M100 56 L720 56 L752 96 L68 96 Z", "#FFFFFF", opacity=0.16))
    d.add(bulbs_on_rect(110, 38, 600, 164, 40, 6, "#FFF8D6"))
    for cx, which in ((92, 0), (728, 1)):
        d.add(circle(cx, 120, 70, d.vertical(GOLD[0], GOLD[2], GOLD[1])))
        d.add(circle(cx, 120, 60, d.vertical(dark, light)))
        d.add(placed(sticker(theme.motifs[which](d), grow=9, shadow_drop=0), cx, 120, 0.36))
    return d


def placed(elements, cx, cy, scale):
    """Elements drawn in the 300×300 symbol box, scaled and centred on (cx, cy)."""
    return group(elements, "translate(%s %s) scale(%s) translate(-150 -150)" % (num(cx), num(cy), num(scale)))


def jackpot_panel(theme):
    d = Doc(780, 180)
    light, dark = theme.trim
    d.add(rect(0, 8, 780, 168, SHADOW, rx=84, opacity=0.5))
    d.add(rect(0, 0, 780, 168, d.vertical(GOLD[0], GOLD[2], GOLD[1]), rx=84))
    d.add(rect(10, 10, 760, 148, d.vertical(light, dark), rx=74))
    d.add(rect(196, 30, 560, 108, "#12021F", rx=54, opacity=0.75))
    d.add(rect(196, 30, 560, 108, "none", rx=54, stroke=GOLD[1], stroke_width=4))
    d.add(rect(216, 38, 520, 30, "#FFFFFF", rx=15, opacity=0.08))
    d.add(circle(105, 90, 82, d.vertical(GOLD[0], GOLD[2], GOLD[1])))
    d.add(circle(105, 90, 72, d.radial([(0, theme.glow), (1, dark)])))
    d.add(gloss(105, 52, 44, 16, 0.25))
    d.add(sparkle(744, 36, 16), sparkle(210, 150, 12))
    return d

