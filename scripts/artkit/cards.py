"""The lobby's theme cards (atlas "slots_card"): one picture per theme, three frames by jackpot size, the lock
mask, the ad badge and the extra-count background.

A card is 320×420: the picture (280×280) sits at (20, 20), the jackpot text in the band y 312…400.
"""
from .machine import placed
from .shared import video_badge_shapes
from .style import GOLD, INK, SHADOW, bulbs_on_rect, gloss, glow, rays, rim_capsule, sparkle, sticker
from .svg import Doc, circle, path, rect

CARD = (320, 420)
ICON = 280
BAND = (24, 312, 272, 88)

# Frame metals by jackpot size: bronze (small), silver, gold (large) as (light, middle, dark).
METALS = {1: ("#FFD8B0", "#D08040", "#7A3A12"), 2: ("#FFFFFF", "#B8C4D8", "#5E6A84"), 3: GOLD}


def icon(theme):
    """The theme's card picture: its jackpot icon over its own sky and rays."""
    d = Doc(ICON, ICON)
    top, middle, bottom = theme.sky
    d.add(rect(0, 0, ICON, ICON, d.vertical(top, bottom, middle), rx=36))
    d.add(rays(d, 140, 150, 220, 12, "#FFFFFF", 0.1))
    d.add(glow(d, 140, 150, 130, theme.glow, 0.6))
    d.add(placed(sticker(theme.motifs[2](d), grow=8), 140, 146, 0.78))
    d.add(sparkle(40, 44, 18), sparkle(244, 236, 14), sparkle(236, 50, 10))
    d.add(rect(0, 0, ICON, ICON, "none", rx=36, stroke="#FFFFFF", stroke_width=4, opacity=0.35))
    return d


def frame(size):
    light, middle, dark = METALS[size]
    d = Doc(*CARD)
    metal = d.vertical(light, dark, middle)
    d.add(rect(0, 8, 320, 412, SHADOW, rx=40, opacity=0.5))
    d.add(rect(0, 0, 320, 412, metal, rx=40))
    d.add(rect(10, 10, 300, 392, d.vertical("#3C096C", "#1B0530"), rx=32))
    d.add(rect(14, 14, 292, 292, INK, rx=38))
    x, y, w, h = BAND
    d.add(rect(x, y, w, h, "#12021F", rx=h / 2))
    d.add(rect(x, y, w, h, "none", rx=h / 2, stroke=metal, stroke_width=5))
    d.add(rect(x + 20, y + 8, w - 40, 22, "#FFFFFF", rx=11, opacity=0.08))
    d.add(bulbs_on_rect(5, 5, 310, 402, 34, 3.5, "#FFF8D6", 0.85))
    d.add(_corner_gems(d, size))
    return d


def _corner_gems(d, size):
    """Gems on the rim: one for bronze, two for silver, three for gold."""
    colours = ["#E53935", "#1E88E5", "#43A047"][:size]
    spacing = 56
    first = 160 - spacing * (len(colours) - 1) / 2
    out = []
    for i, colour in enumerate(colours):
        cx = first + i * spacing
        out += [circle(cx, 406, 13, "#FFF1A6"), circle(cx, 406, 9, colour), gloss(cx - 3, 402, 4, 3, 0.7)]
    return out


def lock_mask():
    d = Doc(*CARD)
    d.add(rect(0, 0, 320, 412, "#12021F", rx=40, opacity=0.62))
    d.add(_padlock(d, 160, 170))
    return d


def _padlock(d, cx, cy):
    body = d.vertical(GOLD[0], GOLD[2], GOLD[1])
    return sticker([
        path("M%d %d V%d A44 44 0 0 1 %d %d V%d" % (cx - 44, cy, cy - 30, cx + 44, cy - 30, cy), "none",
             stroke=d.vertical("#ECEFF1", "#78909C"), stroke_width=18),
        rect(cx - 64, cy - 6, 128, 100, body, rx=18),
        circle(cx, cy + 34, 14, "#5E3A00"), rect(cx - 6, cy + 38, 12, 30, "#5E3A00", rx=6),
        gloss(cx - 20, cy + 10, 30, 10, 0.4),
    ], grow=6, shadow_drop=6)


def ad_badge():
    d = Doc(110, 110)
    d.add(circle(55, 59, 50, SHADOW, opacity=0.6))
    d.add(circle(55, 55, 50, d.vertical(GOLD[0], GOLD[2], GOLD[1])))
    d.add(video_badge_shapes(d, 55, 55, 44))
    d.add(gloss(55, 30, 26, 9, 0.3))
    return d


def count_background():
    d = Doc(120, 80)
    return d.add(rim_capsule(d, 120, 80, ("#FF6F61", "#B71C1C"), rim=("#FFFFFF",), rim_width=5, gloss_opacity=0.3))
