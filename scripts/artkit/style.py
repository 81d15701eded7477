"""The house look shared by every drawing: gold rims, purple faces, ink outlines, gloss, sparkles and bulbs.

The loading screen and the lobby set it: bold vertical gradients (light on top), a gold rim around plates, a soft
white gloss over the upper half, a dark drop shadow below, little four-point sparkles and rows of lit bulbs.
"""
from .svg import El, circle, ellipse, moved, num, path, rect, round_rect_path

INK = "#2A0846"  # outline of every sticker-like drawing
SHADOW = "#12021F"
GOLD = ("#FFF1A6", "#FFC62E", "#B86E00")
GOLD_DEEP = ("#FFE27A", "#C77800")
PURPLE = ("#7B2CBF", "#3C096C")
BULB = "#FFF8D6"
SPARKLE = "#FFF6C8"


def tone(d, *colours):
    """A vertical gradient through two or three colours, top to bottom."""
    return d.vertical(*colours) if len(colours) == 2 else d.vertical(colours[0], colours[2], colours[1])


def gold(d):
    return d.vertical(GOLD[0], GOLD[2], GOLD[1])


def gloss(cx, cy, rx, ry, opacity=0.3):
    """The soft white highlight over the top of a shape."""
    return ellipse(cx, cy, rx, ry, "#FFFFFF", opacity=opacity)


def outlined(elements, grow=7, colour=INK):
    """Silhouettes of the elements, grown by a stroke: drawn under them they give one outline around the whole."""
    return [_grown(element, grow, colour) for element in elements if _solid(element)]


def sticker(elements, grow=7, shadow_drop=9, colour=INK):
    """The elements over their ink outline and a soft drop shadow: the look of every symbol and icon."""
    out = []
    if shadow_drop:
        out.append(moved(outlined(elements, grow, SHADOW), 0, shadow_drop, opacity=0.35))
    out.extend(outlined(elements, grow, colour))
    out.extend(elements)
    return out


def _solid(element):
    return float(element.attrs.get("opacity", 1)) > 0.6


def _grown(element, grow, colour):
    copy = El(element.tag, [_grown(child, grow, colour) for child in element.children if _solid(child)])
    copy.attrs = dict(element.attrs)
    if element.tag == "g":
        return copy
    has_fill = copy.attrs.get("fill", "none") != "none"
    has_stroke = copy.attrs.get("stroke", "none") != "none"
    own = float(copy.attrs.get("stroke-width", 0)) if has_stroke else 0.0
    if has_fill:
        copy.attrs["fill"] = colour
    copy.attrs["stroke"] = colour
    copy.attrs["stroke-width"] = own + 2 * grow
    copy.attrs["stroke-linejoin"] = "round"
    copy.attrs.setdefault("stroke-linecap", "round")
    return copy


def sparkle(cx, cy, size, colour=SPARKLE, opacity=0.9):
    """A four-point star with curved sides, as scattered over the loading screen."""
    k = size * 0.22
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(num(v) for v in (
        cx, cy - size, cx + k, cy - k, cx + size, cy, cx + k, cy + k, cx, cy + size,
        cx - k, cy + k, cx - size, cy, cx - k, cy - k, cx, cy - size))
    return path(d, colour, opacity=opacity)


def plate(d, x, y, w, h, r, face=PURPLE, rim=GOLD, rim_width=12, edge=INK):
    """A rounded panel: gold rim, gradient face, gloss band and a thin dark inner edge."""
    inner = r - rim_width * 0.6 if r > rim_width else r
    return [
        rect(x, y + 8, w, h, SHADOW, rx=r, opacity=0.45),
        rect(x, y, w, h, d.vertical(rim[0], rim[-1], rim[1] if len(rim) > 2 else None), rx=r),
        rect(x + rim_width, y + rim_width, w - 2 * rim_width, h - 2 * rim_width, d.vertical(*face), rx=max(inner, 0)),
        rect(x + rim_width, y + rim_width, w - 2 * rim_width, h - 2 * rim_width, "none", rx=max(inner, 0),
             stroke=edge, stroke_width=4),
        rect(x + rim_width * 2, y + rim_width * 1.5, w - rim_width * 4, (h - 2 * rim_width) * 0.32, "#FFFFFF",
             rx=max(inner - rim_width, 4), opacity=0.1),
    ]


def bulbs_on_rect(x, y, w, h, step, radius, colour=BULB, opacity=1.0):
    """Lamps along the edge of a rectangle (on the rim of a plate), evenly spaced."""
    out = []
    across = max(1, int(round(w / step)))
    down = max(1, int(round(h / step)))
    for i in range(across + 1):
        px = x + w * i / across
        out += [circle(px, y, radius, colour, opacity=opacity), circle(px, y + h, radius, colour, opacity=opacity)]
    for j in range(1, down):
        py = y + h * j / down
        out += [circle(x, py, radius, colour, opacity=opacity), circle(x + w, py, radius, colour, opacity=opacity)]
    return out


def round_button(d, cx, cy, r, face, rim=GOLD):
    """A round button in the house style: dark base, gold rim, gradient face, gloss."""
    return [
        circle(cx, cy + r * 0.07, r, SHADOW, opacity=0.8),
        circle(cx, cy, r, d.vertical(rim[0], rim[-1], rim[1] if len(rim) > 2 else None)),
        circle(cx, cy, r * 0.86, d.vertical(*face)),
        circle(cx, cy, r * 0.86, "none", stroke=INK, stroke_width=max(2, r * 0.03), opacity=0.8),
        gloss(cx, cy - r * 0.42, r * 0.58, r * 0.26, 0.25),
    ]


def pill(d, x, y, w, h, face, rim=None, rim_width=5, opacity=None):
    """A capsule (a bar or badge): optional rim, gradient face, gloss."""
    out = []
    if rim:
        out.append(rect(x, y, w, h, d.vertical(rim[0], rim[-1]), rx=h / 2, opacity=opacity))
        x, y, w, h = x + rim_width, y + rim_width, w - 2 * rim_width, h - 2 * rim_width
    out.append(rect(x, y, w, h, d.vertical(*face), rx=h / 2, opacity=opacity))
    out.append(rect(x + h * 0.3, y + h * 0.12, w - h * 0.6, h * 0.32, "#FFFFFF", rx=h * 0.16,
                    opacity=0.3 if opacity is None else 0.3 * opacity))
    return out


def rim_capsule(d, w, h, face, rim=GOLD, rim_width=8, drop=6, gloss_opacity=0.1):
    """A w×h capsule plate: drop shadow, rim, gradient face and a gloss band (counters, side panels, bands)."""
    r = h / 2
    rim_fill = d.vertical(rim[0], rim[-1], rim[1] if len(rim) > 2 else None) if len(rim) > 1 else rim[0]
    return [
        rect(0, drop, w, h - drop, SHADOW, rx=r, opacity=0.5),
        rect(0, 0, w, h - drop, rim_fill, rx=r),
        rect(rim_width, rim_width, w - 2 * rim_width, h - drop - 2 * rim_width, d.vertical(*face), rx=r - rim_width),
        rect(r * 0.5, rim_width + 4, w - r, (h - drop) * 0.22, "#FFFFFF", rx=(h - drop) * 0.11, opacity=gloss_opacity),
    ]


def dark_capsule(w, h, outline, outline_width=3, opacity=0.85, outline_opacity=1.0):
    """A translucent dark capsule with a coloured edge: bar troughs, tip lines, the ticker."""
    inset = outline_width / 2 + 0.5
    return [
        rect(0, 0, w, h, SHADOW, rx=h / 2, opacity=opacity),
        rect(inset, inset, w - 2 * inset, h - 2 * inset, "none", rx=h / 2 - inset, stroke=outline,
             stroke_width=outline_width, opacity=outline_opacity),
    ]


def glint(d, size, glow_colour, glow_strength, spark_size):
    """A soft glow with a white four-point star in its middle (star particles, the flying prize's trail)."""
    c = size / 2
    return [glow(d, c, c, c, glow_colour, glow_strength), sparkle(c, c, spark_size, "#FFFFFF", 1.0)]


def glow(d, cx, cy, r, colour="#FFE27A", strength=0.85):
    """A soft round glow fading out (behind jackpot icons, highlights, prizes)."""
    return circle(cx, cy, r, d.radial([(0, colour, strength), (0.55, colour, strength * 0.35), (1, colour, 0)]))


def rays(d, cx, cy, radius, count, colour, opacity, width_degrees=None):
    """Light rays from a centre, as behind the lobby's prizes."""
    from .svg import wedge
    step = 360.0 / count
    half = (width_degrees or step * 0.5) / 2
    return [path(wedge(cx, cy, radius, i * step - half, i * step + half), colour, opacity=opacity)
            for i in range(count)]


def rounded(x, y, w, h, r, fill, **kw):
    return path(round_rect_path(x, y, w, h, r), fill, **kw)


def frame_ring(x, y, w, h, r, thickness, fill, **kw):
    """A rounded rectangular ring (the inside left open), drawn with the even-odd rule."""
    outer = round_rect_path(x, y, w, h, r)
    inner = round_rect_path(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness,
                            max(r - thickness, 2))
    return path(outer + " " + inner, fill, fill_rule="evenodd", **kw)

