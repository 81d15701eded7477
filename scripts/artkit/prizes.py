"""Prize motifs in the 300×300 symbol box: the six spin items (headphones, watch, camera, tablet, game pad,
phone), the chips and money piles of the wheel, a fruit bowl, and the die and balls of the lobby's entries."""
from .style import gloss, sparkle, tone
from .svg import circle, ellipse, line, moved, path, polygon, rect, star_points


def _screen(d):
    return d.linear([(0, "#4FC3F7"), (0.5, "#1565C0"), (1, "#0D1250")], x1=0, y1=0, x2=1, y2=1)


def headphones(d):
    shell = tone(d, "#FF8A80", "#B71C1C", "#E53935")
    return [
        path("M58 170 C58 60 242 60 242 170", "none", stroke=tone(d, "#616161", "#212121"), stroke_width=24,
             stroke_linecap="round"),
        rect(34, 150, 64, 104, shell, rx=30), rect(202, 150, 64, 104, shell, rx=30),
        rect(82, 164, 26, 78, "#37474F", rx=12), rect(192, 164, 26, 78, "#37474F", rx=12),
        gloss(58, 172, 12, 26, 0.4), gloss(226, 172, 12, 26, 0.4),
    ]


def watch(d):
    return [
        rect(110, 24, 80, 252, tone(d, "#7E57C2", "#311B92"), rx=30),
        rect(72, 78, 156, 144, tone(d, "#ECEFF1", "#607D8B", "#B0BEC5"), rx=40),
        rect(86, 92, 128, 116, _screen(d), rx=30),
        circle(150, 150, 38, "none", stroke="#80F0FF", stroke_width=8, opacity=0.9),
        line(150, 150, 150, 122, "#FFFFFF", 7, stroke_linecap="round"),
        line(150, 150, 170, 160, "#FFFFFF", 7, stroke_linecap="round"),
        rect(228, 126, 14, 48, "#90A4AE", rx=6),
        gloss(126, 108, 30, 10, 0.35),
    ]


def camera(d):
    body = tone(d, "#546E7A", "#212121", "#37474F")
    return [
        rect(94, 62, 70, 36, body, rx=10),
        rect(30, 86, 240, 160, body, rx=30),
        rect(30, 120, 240, 24, "#B0BEC5", opacity=0.5),
        circle(150, 170, 66, tone(d, "#ECEFF1", "#607D8B")),
        circle(150, 170, 50, "#263238"),
        circle(150, 170, 34, d.radial([(0, "#80D8FF"), (0.6, "#1565C0"), (1, "#0D1250")], cx=0.35, cy=0.35, r=0.8)),
        gloss(136, 156, 12, 8, 0.8),
        rect(214, 100, 34, 20, "#FFE27A", rx=6),
    ]


def tablet(d):
    return [
        rect(48, 30, 204, 240, tone(d, "#ECEFF1", "#546E7A", "#B0BEC5"), rx=28),
        rect(64, 50, 172, 196, _screen(d), rx=12),
        *[rect(80 + (i % 3) * 52, 68 + (i // 3) * 56, 38, 38, c, rx=10) for i, c in
          enumerate(["#FF8A80", "#FFE27A", "#9CF06A", "#80DEEA", "#B388FF", "#FF80AB"])],
        circle(150, 258, 6, "#78909C"),
        polygon([(64, 50), (170, 50), (64, 170)], "#FFFFFF", opacity=0.12),
    ]


def game_pad(d):
    body = tone(d, "#B388FF", "#4527A0", "#7C4DFF")
    return [
        path("M60 100 Q150 80 240 100 Q282 110 286 190 Q290 250 250 250 Q222 250 206 214 L94 214 Q78 250 50 250 "
             "Q10 250 14 190 Q18 110 60 100 Z", body),
        rect(66, 142, 56, 18, "#FFFFFF", rx=5), rect(85, 123, 18, 56, "#FFFFFF", rx=5),
        circle(222, 132, 13, "#FF5252"), circle(248, 158, 13, "#FFEB3B"), circle(196, 158, 13, "#69F0AE"),
        circle(222, 184, 13, "#40C4FF"),
        rect(132, 132, 36, 12, "#311B92", rx=6),
        gloss(150, 104, 70, 10, 0.35),
    ]


def phone(d):
    return [
        rect(84, 14, 132, 272, tone(d, "#546E7A", "#101418", "#263238"), rx=30),
        rect(94, 30, 112, 236, _screen(d), rx=18),
        rect(130, 36, 40, 10, "#101418", rx=5),
        *[rect(106 + (i % 3) * 32, 64 + (i // 3) * 40, 24, 24, c, rx=7) for i, c in
          enumerate(["#FF8A80", "#FFE27A", "#9CF06A", "#80DEEA", "#B388FF", "#FF80AB", "#FFFFFF", "#FFAB40",
                     "#69F0AE"])],
        polygon([(94, 30), (180, 30), (94, 200)], "#FFFFFF", opacity=0.12),
    ]


ITEMS = [headphones, watch, camera, tablet, game_pad, phone]


def chips_pile(d):
    """A stack and a scatter of red chips: the wheel's chips prize."""
    chip = tone(d, "#FF6F61", "#8E0E1E", "#E53935")
    rim = ellipse(0, 0, 36, 11, "none", stroke="#FFFFFF", stroke_width=5, stroke_dasharray="12 10")
    out = _stacks(((96, 250, 5), (204, 250, 4), (150, 262, 7)), 24, 56, 20, chip, "#6E0B0B", rim)
    out.append(polygon(star_points(150, 100, 16, 7, 5), "#FFE27A"))
    return out


def _stacks(columns, step, rx, ry, face, edge, mark=None):
    """Columns (x, base, count) of discs piled up by `step`: chips or coins; `mark` is drawn on each face."""
    out = []
    for x, base, count in columns:
        for i in range(count):
            y = base - i * step
            out += [ellipse(x, y + 6, rx, ry, edge), ellipse(x, y, rx, ry, face)]
            if mark is not None:
                out.append(moved([mark], x, y))
    return out


def coin_pile(d):
    """A heap of gold coins with a big coin on top: the wheel's money prize."""
    gold = tone(d, "#FFF6C8", "#C77800", "#FFC62E")
    out = _stacks(((90, 258, 4), (210, 258, 5), (150, 270, 6)), 20, 52, 18, gold, "#8A4B00")
    out += [
        circle(150, 110, 70, tone(d, "#FFF1A6", "#C77800", "#FFC62E")),
        circle(150, 110, 56, "none", stroke="#B86E00", stroke_width=6),
        path("M172 86 C162 72 130 72 130 92 C130 112 174 106 174 128 C174 148 136 150 126 134", "none",
             stroke="#8A4B00", stroke_width=11, stroke_linecap="round"),
        line(150, 66, 150, 156, "#8A4B00", 9, stroke_linecap="round"),
        gloss(128, 78, 24, 10, 0.5),
    ]
    return out


def fruit_bowl(d):
    """A bowl of fruit: the wheel's fruit prize face."""
    return [
        circle(110, 120, 50, tone(d, "#FF8A80", "#B71C1C")),
        path("M110 72 Q112 52 128 44", "none", stroke="#5D4037", stroke_width=8, stroke_linecap="round"),
        circle(190, 112, 46, tone(d, "#FFF59D", "#F9A825")),
        circle(152, 90, 40, tone(d, "#CE93D8", "#6A1B9A")),
        path("M150 52 Q176 30 204 46 Q180 72 150 52 Z", tone(d, "#9CF06A", "#2E8B2E")),
        path("M36 150 L264 150 Q254 262 150 266 Q46 262 36 150 Z", tone(d, "#BCAAA4", "#5D4037", "#8D6E63")),
        rect(30, 140, 240, 22, tone(d, "#D7CCC8", "#8D6E63"), rx=11),
        path("M60 190 Q150 214 240 190", "none", stroke="#3E2723", stroke_width=5, opacity=0.4),
        gloss(96, 104, 16, 10, 0.5),
    ]


def die_face(d):
    face = tone(d, "#FFFFFF", "#D7D7E8")
    pips = [(96, 96), (204, 96), (150, 150), (96, 204), (204, 204)]
    return [rect(44, 44, 212, 212, face, rx=44), rect(60, 54, 180, 50, "#FFFFFF", rx=25, opacity=0.5)] + [
        circle(x, y, 20, "#C62828" if (x, y) == (150, 150) else "#2A0846") for x, y in pips]


def lotto_balls(d):
    out = []
    for cx, cy, r, colour in ((104, 170, 76, "#E53935"), (200, 186, 66, "#1E88E5"), (158, 96, 60, "#FFC62E")):
        out += [circle(cx, cy, r, d.radial([(0, "#FFFFFF"), (0.35, colour), (1, "#2A0846")], cx=0.35, cy=0.3, r=0.9)),
                circle(cx, cy, r * 0.45, "#FFFFFF"),
                gloss(cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.14, 0.7)]
    return out


def raffle_ticket(d):
    paper = tone(d, "#FFE27A", "#F57C00", "#FFC62E")
    return [
        path("M24 96 L276 96 L276 136 Q252 150 276 164 L276 204 L24 204 L24 164 Q48 150 24 136 Z", paper,
             transform="rotate(-14 150 150)"),
        path("M96 96 V204", "none", stroke="#B86E00", stroke_width=5, stroke_dasharray="10 8",
             transform="rotate(-14 150 150)"),
        polygon(star_points(188, 150, 40, 17, 5), "#E53935", transform="rotate(-14 150 150)"),
        sparkle(246, 60, 24, "#FFFFFF", 1),
    ]
