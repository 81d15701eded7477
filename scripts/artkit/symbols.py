"""The reel symbols every theme shares (atlas "normal") and how a symbol sprite and its blurred look are made.

A motif draws inside a 300×300 box centred on (150, 150), within a circle of about 135; `symbol` puts it over
its ink outline and shadow, `blurred` smears it along the reel's motion with stacked, stretched copies (the
rasteriser draws no filters, so the blur is built from shapes and opacity).
"""
from .style import gloss, glow, sparkle, sticker
from .svg import Doc, circle, ellipse, group, line, moved, path, polygon, rect, scaled

SIZE = 300
CENTRE = SIZE / 2


def symbol(draw, jackpot=False):
    """The sprite of a motif; a jackpot icon gets a golden glow and sparkles behind it."""
    d = Doc(SIZE, SIZE)
    if jackpot:
        d.add(glow(d, CENTRE, CENTRE, 148, "#FFE27A", 0.9))
    d.add(sticker(draw(d)))
    if jackpot:
        d.add(sparkle(62, 70, 22), sparkle(238, 232, 16), sparkle(246, 64, 12, opacity=0.8))
    return d


# Copies drawn above and below the symbol while the reel moves: (offset along the motion, opacity), fainter
# with distance, close enough together that they read as one smear.
GHOSTS = [(offset, round(0.17 * (1 - abs(offset) / 78.0), 3)) for offset in range(-66, 67, 11) if offset]


def blurred(draw, jackpot=False):
    """The motion-streaked look of a motif: faint stretched copies along the reel and a softened centre copy."""
    d = Doc(SIZE, SIZE)
    if jackpot:
        d.add(glow(d, CENTRE, CENTRE, 148, "#FFE27A", 0.6))
    motif = draw(d)
    for offset, opacity in GHOSTS:
        d.add(moved([scaled(motif, CENTRE, CENTRE, 0.95, 1.12)], 0, offset, opacity=opacity))
    d.add(scaled(sticker(motif, grow=5, shadow_drop=0), CENTRE, CENTRE, 0.96, 1.1, opacity=0.78))
    d.add(_streaks())
    return d


def _streaks():
    """Thin light lines along the motion over the symbol."""
    out = []
    for x, top, length, width in [(78, 40, 120, 5), (112, 150, 110, 4), (150, 20, 90, 6), (188, 170, 100, 4),
                                  (222, 60, 130, 5), (96, 230, 50, 3), (206, 12, 60, 3)]:
        out.append(rect(x - width / 2, top, width, length, "#FFFFFF", rx=width / 2, opacity=0.22))
    return out


# ---- the shared motifs ----


def cherries(d):
    red = d.radial([(0, "#FF8A80"), (0.6, "#E53935"), (1, "#8E0E1E")], cx=0.38, cy=0.35, r=0.7)
    return [
        path("M108 196 Q118 120 166 66", "none", stroke="#2E7D32", stroke_width=11, stroke_linecap="round"),
        path("M196 200 Q190 120 166 66", "none", stroke="#2E7D32", stroke_width=11, stroke_linecap="round"),
        path("M166 66 Q196 34 244 52 Q214 92 166 66 Z", d.vertical("#9CF06A", "#2E8B2E")),
        path("M170 64 Q204 58 236 54", "none", stroke="#1B5E20", stroke_width=4, opacity=0.7),
        circle(104, 204, 54, red), circle(198, 208, 54, red),
        gloss(88, 184, 18, 12, 0.55), gloss(182, 188, 18, 12, 0.55),
    ]


def bell(d):
    body = d.vertical("#FFF1A6", "#C77800", "#FFC62E")
    return [
        circle(150, 50, 18, body),
        path("M150 60 C96 60 88 112 88 160 C88 198 74 214 56 226 L244 226 C226 214 212 198 212 160 "
             "C212 112 204 60 150 60 Z", body),
        path("M112 96 C104 120 104 150 106 182", "none", stroke="#FFFFFF", stroke_width=12, stroke_linecap="round",
             opacity=0.45),
        rect(46, 220, 208, 30, d.vertical("#FFE27A", "#B86E00"), rx=15),
        circle(150, 262, 22, d.vertical("#FFE27A", "#B86E00")),
        ellipse(150, 226, 96, 6, "#8A4B00", opacity=0.45),
    ]


def _leaf(d, degrees):
    leaf = path("M150 146 C116 116 88 64 124 50 C140 44 150 58 150 70 C150 58 160 44 176 50 C212 64 184 116 "
                "150 146 Z", d.vertical("#9CF06A", "#1E7B2E", "#43A047"))
    vein = line(150, 140, 150, 74, "#1B5E20", 4, opacity=0.6)
    return group([leaf, vein], "rotate(%d 150 146)" % degrees)


def clover(d):
    return [
        path("M158 160 Q186 214 222 262", "none", stroke="#2E7D32", stroke_width=14, stroke_linecap="round"),
        _leaf(d, 0), _leaf(d, 90), _leaf(d, 180), _leaf(d, 270),
        circle(150, 146, 10, "#C8F7A0"),
        gloss(130, 80, 16, 10, 0.4), gloss(226, 128, 12, 8, 0.35),
    ]


def _ingot(d, x, y):
    top = d.vertical("#FFF6C8", "#FFD54A")
    front = d.vertical("#FFC62E", "#B86E00")
    return [
        polygon([(x + 20, y), (x + 100, y), (x + 120, y + 26), (x, y + 26)], top),
        polygon([(x, y + 26), (x + 120, y + 26), (x + 110, y + 70), (x + 10, y + 70)], front),
        line(x + 22, y + 40, x + 98, y + 40, "#FFF1A6", 4, opacity=0.6),
    ]


def gold_bars(d):
    return _ingot(d, 28, 178) + _ingot(d, 152, 178) + _ingot(d, 90, 100) + [
        polygon([(118, 62), (124, 76), (138, 78), (128, 88), (130, 102), (118, 94), (106, 102), (108, 88),
                 (98, 78), (112, 76)], "#FFFFFF", opacity=0.85)]


def money_bag(d):
    sack = d.vertical("#D7A86E", "#7B4A1E", "#A8743F")
    coin = d.vertical("#FFE27A", "#E08A00")
    return [
        path("M112 78 L188 78 L172 102 C236 130 262 190 240 236 C224 268 76 268 60 236 C38 190 64 130 128 102 Z",
             sack),
        path("M106 60 L194 60 L180 86 L120 86 Z", d.vertical("#C9955B", "#7B4A1E")),
        rect(112, 84, 76, 16, "#4CBB3F", rx=8),
        circle(150, 184, 50, coin),
        circle(150, 184, 40, "none", stroke="#B86E00", stroke_width=5),
        path("M170 162 C160 150 130 150 130 168 C130 186 172 180 172 200 C172 218 136 220 126 206", "none",
             stroke="#8A4B00", stroke_width=10, stroke_linecap="round"),
        line(150, 144, 150, 226, "#8A4B00", 8, stroke_linecap="round"),
        gloss(110, 136, 26, 14, 0.3),
        ellipse(66, 254, 34, 14, d.vertical("#FFE27A", "#B86E00")), ellipse(66, 242, 34, 14, coin),
        ellipse(238, 258, 30, 12, d.vertical("#FFE27A", "#B86E00")), ellipse(238, 248, 30, 12, coin),
        ellipse(238, 236, 30, 12, coin),
    ]


def blitz_bolt(d):
    return [
        circle(150, 150, 126, d.radial([(0, "#6FE7FF"), (0.7, "#1976D2"), (1, "#0D2C6B")])),
        circle(150, 150, 126, "none", stroke="#BFF4FF", stroke_width=6, opacity=0.8),
        polygon([(176, 30), (82, 170), (140, 170), (114, 272), (222, 122), (162, 122), (196, 30)],
                d.vertical("#FFF8C4", "#FF9800", "#FFD54A")),
        polygon([(174, 44), (108, 150), (136, 150)], "#FFFFFF", opacity=0.45),
    ]


NORMAL = {1: cherries, 2: bell, 3: clover, 4: gold_bars, 8: money_bag, 9: blitz_bolt}
