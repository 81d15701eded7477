"""The three own symbols of each slot theme: img_5, img_6 and img_7 (the jackpot icon).

Each function draws one motif inside the 300×300 symbol box (centre 150, 150), without outline or shadow:
`symbols.symbol` adds those. Colours are bold and light on top, as the shared symbols are.
"""
import math

from .style import gloss, sparkle, tone
from .svg import circle, ellipse, line, path, polygon, rect, regular_points, star_points, turned, wedge


# ---- 1 fruit ----


def watermelon(d):
    return [
        path("M18 96 A132 132 0 0 0 282 96 Z", tone(d, "#8BE36A", "#1E7B2E")),
        path("M36 96 A114 114 0 0 0 264 96 Z", "#F1FFD8"),
        path("M50 96 A100 100 0 0 0 250 96 Z", tone(d, "#FF8A80", "#C62828", "#FF5252")),
        *[ellipse(x, y, 7, 12, "#2A0846", transform="rotate(%d %d %d)" % (r, x, y))
          for x, y, r in [(96, 130, -20), (150, 150, 0), (204, 130, 20), (122, 182, -10), (178, 182, 10)]],
        rect(56, 98, 188, 12, "#FFFFFF", rx=6, opacity=0.3),
    ]


def grapes(d):
    berry = d.radial([(0, "#E1BEE7"), (0.55, "#8E24AA"), (1, "#4A148C")], cx=0.35, cy=0.3, r=0.75)
    centres = [(108, 110), (150, 104), (192, 110), (126, 150), (174, 150), (150, 190), (108, 184), (192, 184),
               (150, 232)]
    return [
        path("M150 96 Q146 60 166 38", "none", stroke="#6D4C41", stroke_width=10, stroke_linecap="round"),
        path("M160 60 Q206 34 246 60 Q214 96 160 60 Z", tone(d, "#9CF06A", "#2E8B2E")),
        *[circle(x, y, 30, berry) for x, y in centres],
        *[gloss(x - 9, y - 11, 8, 5, 0.5) for x, y in centres],
    ]


def pineapple(d):
    body = tone(d, "#FFF1A6", "#C77800", "#FFC62E")
    crown = tone(d, "#9CF06A", "#1E7B2E")
    return [
        *[path("M150 112 Q%d %d %d %d Q150 84 150 112 Z" % (150 + dx * 0.4, 60 - abs(dx) * 0.1, 150 + dx, top),
               crown) for dx, top in [(-64, 46), (64, 46), (-34, 20), (34, 20), (0, 8)]],
        ellipse(150, 190, 78, 96, body),
        *[path("M%d %d L%d %d L%d %d" % (x - 12, y - 8, x, y + 4, x + 12, y - 8), "none", stroke="#B86E00",
               stroke_width=5, stroke_linecap="round", stroke_linejoin="round", opacity=0.75)
          for x, y in _inside_ellipse(150, 190, 62, 80, 26, 24)],
        ellipse(150, 190, 78, 96, "none", stroke="#B86E00", stroke_width=4),
        gloss(122, 146, 22, 34, 0.35),
    ]


def _inside_ellipse(cx, cy, rx, ry, step_x, step_y):
    """Points of a staggered grid that lie inside an ellipse (marks on a fruit's skin)."""
    points = []
    for row in range(-int(ry // step_y), int(ry // step_y) + 1):
        shift = step_x / 2 if row % 2 else 0
        for col in range(-int(rx // step_x) - 1, int(rx // step_x) + 2):
            x, y = cx + col * step_x + shift, cy + row * step_y
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                points.append((x, y))
    return points


# ---- 2 gems ----


def emerald(d):
    outer = [(100, 40), (200, 40), (262, 102), (262, 198), (200, 260), (100, 260), (38, 198), (38, 102)]
    inner = [(122, 88), (178, 88), (214, 124), (214, 176), (178, 212), (122, 212), (86, 176), (86, 124)]
    facets = [polygon([outer[i], outer[(i + 1) % 8], inner[(i + 1) % 8], inner[i]],
                      "#FFFFFF" if i in (0, 7) else "#0B5D2A", opacity=0.28 if i in (0, 7) else 0.3)
              for i in range(8) if i in (0, 7, 3, 4)]
    return [
        polygon(outer, tone(d, "#7CF7B0", "#0B6B34", "#1FBF65")),
        *facets,
        polygon(inner, tone(d, "#A8FFD0", "#139A4A")),
        polygon([(130, 100), (170, 100), (150, 150)], "#FFFFFF", opacity=0.35),
    ]


def ruby(d):
    top = [(70, 110), (110, 60), (190, 60), (230, 110)]
    return [
        polygon(top + [(150, 262)], tone(d, "#FF8A80", "#8E0E1E", "#E53935")),
        polygon([(70, 110), (230, 110), (150, 262)], "#B71C1C", opacity=0.45),
        polygon([(110, 60), (150, 110), (190, 60)], "#FFCDD2", opacity=0.6),
        polygon([(70, 110), (110, 60), (150, 110)], "#FFFFFF", opacity=0.25),
        polygon([(110, 110), (150, 262), (190, 110)], "#FF5252", opacity=0.45),
        line(70, 110, 230, 110, "#FFCDD2", 4, opacity=0.8),
    ]


def diamond(d):
    crown = [(40, 110), (92, 48), (208, 48), (260, 110)]
    return [
        polygon(crown + [(150, 272)], tone(d, "#E0FFFF", "#1E88E5", "#4FC3F7")),
        polygon([(40, 110), (260, 110), (150, 272)], "#0D47A1", opacity=0.35),
        polygon([(92, 48), (120, 110), (150, 48)], "#FFFFFF", opacity=0.55),
        polygon([(150, 48), (180, 110), (208, 48)], "#B3E5FC", opacity=0.6),
        polygon([(120, 110), (150, 272), (180, 110)], "#E1F5FE", opacity=0.55),
        polygon([(40, 110), (92, 48), (120, 110)], "#81D4FA", opacity=0.6),
        line(40, 110, 260, 110, "#FFFFFF", 4, opacity=0.9),
        sparkle(228, 70, 26, "#FFFFFF", 1.0),
    ]


# ---- 3 pirates ----


def anchor(d):
    metal = tone(d, "#E3F2FD", "#546E7A", "#90A4AE")
    return [
        circle(150, 58, 26, "none", stroke=metal, stroke_width=14),
        rect(138, 80, 24, 168, metal, rx=10),
        rect(88, 104, 124, 22, metal, rx=11),
        path("M52 176 Q60 262 150 266 Q240 262 248 176", "none", stroke=metal, stroke_width=22,
             stroke_linecap="round"),
        polygon([(36, 186), (70, 158), (78, 196)], metal), polygon([(264, 186), (230, 158), (222, 196)], metal),
        rect(142, 88, 8, 150, "#FFFFFF", rx=4, opacity=0.4),
    ]


def skull(d):
    bone = tone(d, "#FFFFFF", "#BDBDBD", "#EEEEEE")
    bones = [turned([rect(40, 140, 220, 30, bone, rx=15), circle(40, 140, 18, bone), circle(40, 170, 18, bone),
                     circle(260, 140, 18, bone), circle(260, 170, 18, bone)], angle, 150, 155) for angle in (35, -35)]
    return bones + [
        path("M150 40 C84 40 62 92 70 144 C74 170 92 182 100 196 L100 228 L200 228 L200 196 C208 182 226 170 230 "
             "144 C238 92 216 40 150 40 Z", bone),
        ellipse(118, 140, 24, 28, "#2A0846"), ellipse(182, 140, 24, 28, "#2A0846"),
        polygon([(150, 170), (138, 194), (162, 194)], "#2A0846"),
        *[rect(x, 206, 12, 22, "#9E9E9E", rx=3) for x in (118, 138, 158, 178)],
        gloss(130, 74, 36, 16, 0.5),
    ]


def treasure_chest(d):
    wood = tone(d, "#A1887F", "#4E342E", "#795548")
    band = tone(d, "#FFE27A", "#B86E00")
    coin = tone(d, "#FFF6C8", "#E08A00")
    return [
        path("M50 124 Q50 54 150 54 Q250 54 250 124 Z", wood),
        *[circle(x, 120, 24, coin) for x in (100, 150, 200)],
        circle(126, 100, 20, coin), circle(176, 98, 22, coin),
        rect(40, 124, 220, 130, wood, rx=12),
        rect(40, 124, 220, 22, band), rect(40, 232, 220, 22, band, rx=8),
        rect(82, 124, 22, 130, band), rect(196, 124, 22, 130, band),
        rect(130, 150, 40, 50, band, rx=8), circle(150, 170, 8, "#4E342E"),
        sparkle(232, 66, 24, "#FFFFFF", 1.0),
    ]


# ---- 4 space ----


def ringed_planet(d):
    ring = tone(d, "#FFE0B2", "#E65100")
    return [
        path("M34 170 C20 150 110 108 170 100 C240 92 290 110 266 132", "none", stroke=ring, stroke_width=16,
             stroke_linecap="round"),
        circle(150, 150, 88, d.radial([(0, "#FFCC80"), (0.6, "#FB8C00"), (1, "#8D3B00")], cx=0.35, cy=0.3, r=0.8)),
        path("M70 120 Q150 140 232 120", "none", stroke="#FFE0B2", stroke_width=10, opacity=0.5),
        path("M66 168 Q150 190 236 166", "none", stroke="#8D3B00", stroke_width=10, opacity=0.4),
        path("M266 132 C290 162 190 200 130 206 C70 212 20 200 34 170", "none", stroke=ring, stroke_width=16,
             stroke_linecap="round"),
        gloss(120, 98, 32, 16, 0.45),
    ]


def rocket(d):
    hull = tone(d, "#FFFFFF", "#B0BEC5", "#ECEFF1")
    fin = tone(d, "#FF6F61", "#B71C1C")
    return [turned([
        path("M150 262 Q130 226 140 210 L160 210 Q170 226 150 262 Z", tone(d, "#FFF176", "#FF6D00")),
        path("M112 170 L72 230 L116 214 Z", fin), path("M188 170 L228 230 L184 214 Z", fin),
        path("M150 30 C196 70 200 150 186 214 L114 214 C100 150 104 70 150 30 Z", hull),
        path("M150 30 C170 46 182 66 188 84 L112 84 C118 66 130 46 150 30 Z", fin),
        circle(150, 128, 26, "#455A64"), circle(150, 128, 18, tone(d, "#80D8FF", "#0277BD")),
        gloss(142, 120, 7, 5, 0.6), rect(146, 180, 8, 30, fin, rx=4),
    ], 35, 150, 150)]


def flying_saucer(d):
    return [
        path("M110 200 L70 282 L230 282 L190 200 Z", "#B2FF59", opacity=0.35),
        ellipse(150, 128, 62, 58, tone(d, "#E1F5FE", "#4FC3F7")),
        ellipse(150, 128, 62, 58, "none", stroke="#FFFFFF", stroke_width=4, opacity=0.7),
        ellipse(150, 176, 128, 40, tone(d, "#ECEFF1", "#546E7A", "#B0BEC5")),
        ellipse(150, 164, 110, 18, "#FFFFFF", opacity=0.35),
        *[circle(x, 184, 10, "#FFEB3B") for x in (62, 106, 150, 194, 238)],
        gloss(130, 96, 22, 14, 0.6),
    ]


# ---- 5 ocean ----


def fish(d):
    body = tone(d, "#FFCC80", "#E65100", "#FF9800")
    return [
        path("M214 150 L274 96 L266 150 L274 204 Z", tone(d, "#FFAB40", "#BF360C")),
        path("M126 88 Q150 52 190 88 Z", tone(d, "#FFAB40", "#BF360C")),
        ellipse(140, 150, 100, 66, body),
        path("M112 88 Q96 150 112 212", "none", stroke="#FFFFFF", stroke_width=14, opacity=0.9),
        path("M162 90 Q148 150 162 210", "none", stroke="#FFFFFF", stroke_width=14, opacity=0.9),
        circle(76, 136, 14, "#FFFFFF"), circle(72, 136, 8, "#2A0846"),
        path("M44 166 Q58 174 70 166", "none", stroke="#8D3B00", stroke_width=5, stroke_linecap="round"),
        gloss(130, 104, 40, 12, 0.35),
    ]


def shell(d):
    face = tone(d, "#FFE0E6", "#E57373", "#FFAB91")
    ribs = [line(150, 248, 150 + 130 * math.sin(math.radians(a)), 150 - 120 * math.cos(math.radians(a)),
                 "#C2185B", 5, opacity=0.45) for a in range(-60, 61, 20)]
    return [
        path("M150 250 L24 150 Q40 36 150 30 Q260 36 276 150 Z", face),
        *ribs,
        path("M110 250 L190 250 L172 276 L128 276 Z", tone(d, "#FFCCBC", "#E57373")),
        gloss(126, 76, 40, 18, 0.45),
    ]


def clam_pearl(d):
    shell_face = tone(d, "#F8BBD0", "#AD1457", "#EC407A")
    return [
        path("M30 140 Q40 40 150 34 Q260 40 270 140 Z", shell_face),
        *[line(150, 140, 150 + 120 * math.sin(math.radians(a)), 140 - 100 * math.cos(math.radians(a)),
               "#880E4F", 5, opacity=0.4) for a in range(-60, 61, 30)],
        path("M30 160 Q40 262 150 266 Q260 262 270 160 Z", shell_face),
        ellipse(150, 150, 122, 18, "#4A0F2B"),
        circle(150, 150, 52, d.radial([(0, "#FFFFFF"), (0.6, "#F3E5F5"), (1, "#B39DDB")], cx=0.35, cy=0.3, r=0.8)),
        gloss(132, 128, 16, 10, 0.9),
    ]


# ---- 6 pharaoh ----


def scarab(d):
    wing = tone(d, "#80DEEA", "#006064", "#26C6DA")
    return [
        path("M150 120 Q60 60 20 112 Q60 150 120 150 Z", wing), path("M150 120 Q240 60 280 112 Q240 150 180 150 Z",
                                                                          wing),
        ellipse(150, 178, 58, 72, tone(d, "#4DB6AC", "#004D40", "#00897B")),
        line(150, 112, 150, 248, "#FFD54A", 5),
        circle(150, 98, 30, tone(d, "#FFE27A", "#B86E00")),
        *[line(x1, y1, x2, y2, "#004D40", 8, stroke_linecap="round") for x1, y1, x2, y2 in
          [(100, 190, 64, 214), (200, 190, 236, 214), (104, 226, 76, 262), (196, 226, 224, 262)]],
        gloss(132, 146, 16, 22, 0.35),
    ]


def ankh(d):
    metal = tone(d, "#FFF1A6", "#B86E00", "#FFC62E")
    return [
        ellipse(150, 86, 44, 58, "none", stroke=metal, stroke_width=26),
        rect(62, 136, 176, 32, metal, rx=10),
        path("M132 150 L168 150 L184 270 L116 270 Z", metal),
        ellipse(150, 86, 44, 58, "none", stroke="#1DE9B6", stroke_width=5, opacity=0.7),
        rect(70, 142, 160, 8, "#FFFFFF", rx=4, opacity=0.35),
    ]


def golden_mask(d):
    gold = tone(d, "#FFF1A6", "#B86E00", "#FFC62E")
    stripes = [path("M%d 70 L%d 250" % (x, x + (x - 150) * 0.5), "none", stroke="#1565C0", stroke_width=12,
                    opacity=0.9) for x in (70, 96, 204, 230)]
    return [
        path("M150 24 C80 24 50 70 44 130 L32 262 L268 262 L256 130 C250 70 220 24 150 24 Z", gold),
        *stripes,
        path("M150 60 C112 60 100 96 100 140 C100 196 124 226 150 236 C176 226 200 196 200 140 C200 96 188 60 150 "
             "60 Z", tone(d, "#FFE27A", "#E08A00")),
        path("M108 128 Q122 116 138 128 Q122 138 108 128 Z", "#2A0846"),
        path("M162 128 Q178 116 192 128 Q178 138 162 128 Z", "#2A0846"),
        rect(140, 150, 20, 40, "#C77800", rx=8),
        rect(126, 202, 48, 10, "#C62828", rx=5),
        rect(136, 236, 28, 30, "#1565C0", rx=6),
        gloss(150, 44, 56, 12, 0.4),
    ]


# ---- 7 wild west ----


def cactus(d):
    green = tone(d, "#9CF06A", "#1B5E20", "#43A047")
    return [
        rect(122, 40, 56, 230, green, rx=28),
        path("M124 170 L84 170 Q64 170 64 150 L64 100", "none", stroke=green, stroke_width=36, stroke_linecap="round",
             stroke_linejoin="round"),
        path("M176 140 L216 140 Q236 140 236 120 L236 80", "none", stroke=green, stroke_width=36,
             stroke_linecap="round", stroke_linejoin="round"),
        *[line(x, 60, x, 250, "#1B5E20", 4, opacity=0.5) for x in (140, 160)],
        rect(100, 250, 100, 30, tone(d, "#FFAB91", "#BF360C"), rx=8),
        circle(150, 40, 12, "#FF80AB"),
        rect(132, 56, 12, 120, "#FFFFFF", rx=6, opacity=0.3),
    ]


def cowboy_hat(d):
    felt = tone(d, "#BCAAA4", "#4E342E", "#8D6E63")
    return [
        path("M20 190 Q60 160 150 186 Q240 160 280 190 Q260 240 150 236 Q40 240 20 190 Z", felt),
        path("M82 184 C82 120 96 66 126 64 Q150 84 174 64 C204 66 218 120 218 184 Q150 206 82 184 Z", felt),
        path("M84 166 Q150 188 216 166 L218 186 Q150 208 82 186 Z", "#C62828"),
        path("M120 74 Q150 94 180 74", "none", stroke="#3E2723", stroke_width=6, opacity=0.5),
        gloss(118, 110, 16, 30, 0.3),
    ]


def sheriff_star(d):
    gold = tone(d, "#FFF1A6", "#B86E00", "#FFC62E")
    points = star_points(150, 154, 128, 66, 6)
    tips = [points[i] for i in range(0, 12, 2)]
    return [
        polygon(points, gold),
        *[circle(x, y, 16, gold) for x, y in tips],
        circle(150, 154, 54, tone(d, "#FFE27A", "#C77800")),
        polygon(star_points(150, 154, 40, 18, 5), "#FFFFFF", opacity=0.7),
        gloss(136, 96, 36, 14, 0.4),
    ]


# ---- 8 candy ----


def lollipop(d):
    rings = []
    colours = ["#FF4081", "#FFFFFF", "#7C4DFF", "#FFFFFF", "#FF4081", "#FFFFFF"]
    for i, colour in enumerate(colours):
        rings.append(circle(150, 118, 96 - i * 16, colour))
    return [
        rect(140, 180, 20, 104, tone(d, "#FFFFFF", "#BDBDBD"), rx=10),
        *rings,
        circle(150, 118, 96, "none", stroke="#C51162", stroke_width=4),
        gloss(120, 72, 30, 16, 0.55),
    ]


def cupcake(d):
    return [
        path("M74 160 L226 160 L206 266 L94 266 Z", tone(d, "#80DEEA", "#00838F")),
        *[line(x, 160, x + (x - 150) * -0.12, 266, "#006064", 5, opacity=0.5) for x in (104, 132, 168, 196)],
        path("M62 166 Q40 120 90 110 Q96 60 150 70 Q204 60 210 110 Q260 120 238 166 Z",
             tone(d, "#FFE4EC", "#F06292", "#F8BBD0")),
        path("M96 130 Q150 150 204 130", "none", stroke="#FFFFFF", stroke_width=8, opacity=0.6),
        circle(150, 58, 22, tone(d, "#FF8A80", "#C62828")),
        path("M150 38 Q160 18 176 16", "none", stroke="#2E7D32", stroke_width=5, stroke_linecap="round"),
        *[rect(x, y, 12, 5, c, rx=2, transform="rotate(%d %d %d)" % (r, x, y)) for x, y, c, r in
          [(100, 120, "#FFEB3B", 20), (190, 126, "#7C4DFF", -30), (140, 98, "#00E676", 60), (170, 100, "#FF4081", 10)]],
    ]


def wrapped_candy(d):
    wrap = tone(d, "#FFF59D", "#F57F17", "#FFD54A")
    return [
        polygon([(88, 150), (20, 88), (36, 150), (20, 212)], wrap),
        polygon([(212, 150), (280, 88), (264, 150), (280, 212)], wrap),
        ellipse(150, 150, 72, 62, tone(d, "#FF80AB", "#C51162", "#FF4081")),
        *[path("M%d 96 Q%d 150 %d 204" % (x, x + 26, x), "none", stroke="#FFFFFF", stroke_width=12, opacity=0.85)
          for x in (112, 148, 184)],
        gloss(128, 114, 26, 12, 0.55),
        sparkle(232, 70, 22, "#FFFFFF", 1.0),
    ]


# ---- 9 lanterns ----


def paper_lantern(d):
    red = tone(d, "#FF8A65", "#B71C1C", "#E53935")
    gold = tone(d, "#FFE27A", "#B86E00")
    return [
        line(150, 14, 150, 44, "#B86E00", 6),
        rect(106, 40, 88, 22, gold, rx=6),
        ellipse(150, 146, 104, 92, red),
        *[ellipse(150, 146, rx, 92, "none", stroke="#FFD54A", stroke_width=4, opacity=0.7) for rx in (36, 74)],
        rect(106, 232, 88, 22, gold, rx=6),
        *[line(x, 254, x, 290, "#FFC62E", 5) for x in (136, 150, 164)],
        gloss(116, 100, 24, 30, 0.3),
    ]


def lucky_coin(d):
    gold = d.radial([(0, "#FFF6C8"), (0.6, "#FFC62E"), (1, "#B86E00")], cx=0.38, cy=0.32, r=0.8)
    return [
        circle(150, 150, 118, gold),
        circle(150, 150, 96, "none", stroke="#B86E00", stroke_width=6),
        rect(122, 122, 56, 56, "#5E0A0A", rx=4),
        rect(122, 122, 56, 56, "none", rx=4, stroke="#FFF1A6", stroke_width=4),
        *[rect(x, y, 22, 22, "#C77800", rx=4) for x, y in [(139, 66), (139, 212), (66, 139), (212, 139)]],
        rect(130, 266, 40, 24, "#E53935", rx=6),
        gloss(118, 86, 40, 16, 0.45),
    ]


def gold_ingot(d):
    gold = tone(d, "#FFF1A6", "#B86E00", "#FFC62E")
    return [
        path("M20 140 Q40 120 70 150 L230 150 Q260 120 280 140 Q270 250 150 254 Q30 250 20 140 Z", gold),
        ellipse(150, 146, 84, 66, tone(d, "#FFF6C8", "#E08A00")),
        path("M36 150 Q150 200 264 150", "none", stroke="#FFF1A6", stroke_width=6, opacity=0.7),
        gloss(126, 104, 34, 18, 0.55),
        sparkle(236, 90, 24, "#FFFFFF", 1.0),
    ]


# ---- 10 winter ----


def snowflake(d):
    ice = tone(d, "#FFFFFF", "#4FC3F7")
    arm = [line(150, 150, 150, 28, ice, 16, stroke_linecap="round"),
           line(150, 70, 118, 46, ice, 12, stroke_linecap="round"),
           line(150, 70, 182, 46, ice, 12, stroke_linecap="round"),
           line(150, 108, 124, 88, ice, 10, stroke_linecap="round"),
           line(150, 108, 176, 88, ice, 10, stroke_linecap="round")]
    return [turned(arm, angle, 150, 150) for angle in range(0, 360, 60)] + [
        polygon(regular_points(150, 150, 30, 6), "#E1F5FE"), circle(150, 150, 10, "#81D4FA")]


def snowman(d):
    snow = d.radial([(0, "#FFFFFF"), (0.75, "#E3F2FD"), (1, "#90CAF9")], cx=0.4, cy=0.35, r=0.75)
    return [
        circle(150, 210, 72, snow), circle(150, 112, 54, snow),
        rect(100, 42, 100, 14, "#263238", rx=6), rect(116, 0, 68, 50, "#37474F", rx=6),
        rect(116, 30, 68, 10, "#C62828"),
        path("M98 152 Q150 176 202 152 L204 170 Q150 192 96 170 Z", "#C62828"),
        rect(178, 160, 20, 44, "#C62828", rx=6),
        circle(132, 104, 7, "#263238"), circle(168, 104, 7, "#263238"),
        polygon([(150, 116), (196, 126), (150, 132)], "#FF8F00"),
        *[circle(150, y, 7, "#263238") for y in (196, 226)],
    ]


def ice_crown(d):
    ice = tone(d, "#FFFFFF", "#0288D1", "#81D4FA")
    return [
        polygon([(40, 236), (30, 96), (90, 150), (150, 40), (210, 150), (270, 96), (260, 236)], ice),
        polygon([(150, 40), (130, 150), (150, 200), (170, 150)], "#FFFFFF", opacity=0.5),
        rect(36, 220, 228, 44, tone(d, "#E1F5FE", "#0277BD"), rx=12),
        *[polygon(regular_points(x, 242, 12, 4), c) for x, c in [(90, "#B388FF"), (150, "#FFFFFF"), (210, "#B388FF")]],
        circle(30, 96, 14, "#FFFFFF"), circle(270, 96, 14, "#FFFFFF"), circle(150, 40, 16, "#FFFFFF"),
        sparkle(236, 54, 24, "#FFFFFF", 1.0),
    ]


# ---- 11 night of spooks ----


def ghost(d):
    sheet = d.radial([(0, "#FFFFFF"), (0.8, "#EDE7F6"), (1, "#B39DDB")], cx=0.4, cy=0.3, r=0.8)
    return [
        path("M60 270 L60 140 C60 60 100 30 150 30 C200 30 240 60 240 140 L240 270 L210 244 L180 270 L150 244 "
             "L120 270 L90 244 Z", sheet),
        ellipse(118, 130, 16, 24, "#2A0846"), ellipse(182, 130, 16, 24, "#2A0846"),
        ellipse(150, 192, 18, 24, "#2A0846"),
        gloss(120, 68, 30, 14, 0.6),
    ]


def bat(d):
    wing = tone(d, "#7E57C2", "#311B92")
    return [
        path("M150 130 Q110 80 60 90 Q20 98 10 140 Q36 130 50 156 Q70 140 86 166 Q104 150 120 176 Z", wing),
        path("M150 130 Q190 80 240 90 Q280 98 290 140 Q264 130 250 156 Q230 140 214 166 Q196 150 180 176 Z", wing),
        ellipse(150, 160, 40, 56, tone(d, "#9575CD", "#311B92")),
        polygon([(118, 118), (124, 80), (142, 108)], "#4527A0"), polygon([(182, 118), (176, 80), (158, 108)],
                                                                          "#4527A0"),
        circle(136, 146, 10, "#FFEB3B"), circle(164, 146, 10, "#FFEB3B"),
        polygon([(140, 176), (146, 190), (152, 176)], "#FFFFFF"), polygon([(150, 176), (156, 190), (162, 176)],
                                                                           "#FFFFFF"),
    ]


def glowing_pumpkin(d):
    orange = d.radial([(0, "#FFCC80"), (0.6, "#FB8C00"), (1, "#BF360C")], cx=0.4, cy=0.35, r=0.8)
    light = tone(d, "#FFFDE7", "#FFB300")
    return [
        path("M150 66 Q146 36 170 22", "none", stroke="#33691E", stroke_width=16, stroke_linecap="round"),
        ellipse(96, 164, 66, 96, orange), ellipse(204, 164, 66, 96, orange), ellipse(150, 164, 70, 104, orange),
        polygon([(96, 140), (132, 140), (114, 108)], light), polygon([(168, 140), (204, 140), (186, 108)], light),
        path("M84 184 L108 200 L126 184 L150 204 L174 184 L192 200 L216 184 Q200 246 150 246 Q100 246 84 184 Z",
             light),
        gloss(126, 98, 26, 14, 0.4),
    ]


# ---- 12 royal ----


def ace_of_spades(d):
    spade = "M150 92 C120 130 84 150 84 186 C84 216 114 230 140 212 L126 246 L174 246 L160 212 C186 230 216 216 216 " \
            "186 C216 150 180 130 150 92 Z"
    return [
        turned([rect(60, 34, 180, 236, tone(d, "#FFFFFF", "#E0E0E0"), rx=22),
                path(spade, "#212121"),
                path("M78 96 L94 52 L110 96 M84 82 L104 82", "none", stroke="#C62828", stroke_width=9,
                     stroke_linecap="round", stroke_linejoin="round"),
                rect(70, 44, 160, 40, "#FFFFFF", rx=16, opacity=0.3)], -10, 150, 150)]


def roulette(d):
    cx, cy, r = 150, 150, 120
    sectors = [path(wedge(cx, cy, r - 10, i * 30, (i + 1) * 30, 60), "#C62828" if i % 2 else "#212121")
               for i in range(12)]
    sectors[0] = path(wedge(cx, cy, r - 10, 0, 30, 60), "#2E7D32")
    return [
        circle(cx, cy, r, tone(d, "#FFE27A", "#8A4B00", "#C77800")),
        *sectors,
        circle(cx, cy, 60, tone(d, "#A1887F", "#4E342E")),
        circle(cx, cy, 22, tone(d, "#FFF1A6", "#B86E00")),
        *[turned([rect(146, 92, 8, 40, "#FFC62E", rx=4)], a, cx, cy) for a in (0, 90, 180, 270)],
        circle(150, 50, 12, "#FFFFFF"),
        gloss(120, 70, 40, 14, 0.35),
    ]


def crown(d):
    gold = tone(d, "#FFF1A6", "#B86E00", "#FFC62E")
    return [
        polygon([(40, 230), (28, 92), (96, 150), (150, 60), (204, 150), (272, 92), (260, 230)], gold),
        rect(36, 214, 228, 48, tone(d, "#FFE27A", "#B86E00"), rx=12),
        *[circle(x, y, 16, "#FFF1A6") for x, y in [(28, 92), (150, 60), (272, 92)]],
        *[ellipse(x, 238, 14, 12, c) for x, c in [(90, "#E53935"), (150, "#1E88E5"), (210, "#43A047")]],
        polygon(star_points(150, 162, 28, 12, 5), "#E53935"),
        path("M60 120 L70 200", "none", stroke="#FFFFFF", stroke_width=8, stroke_linecap="round", opacity=0.4),
    ]


# Theme number → (img_5, img_6, img_7).
BY_THEME = {
    1: (watermelon, grapes, pineapple),
    2: (emerald, ruby, diamond),
    3: (anchor, skull, treasure_chest),
    4: (ringed_planet, rocket, flying_saucer),
    5: (fish, shell, clam_pearl),
    6: (scarab, ankh, golden_mask),
    7: (cactus, cowboy_hat, sheriff_star),
    8: (lollipop, cupcake, wrapped_candy),
    9: (paper_lantern, lucky_coin, gold_ingot),
    10: (snowflake, snowman, ice_crown),
    11: (ghost, bat, glowing_pumpkin),
    12: (ace_of_spades, roulette, crown),
}
