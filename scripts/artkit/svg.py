"""A small SVG writer limited to what the game's rasteriser draws.

Elements are plain trees (`El`); a document (`Doc`) collects its gradients in <defs> under short unique ids and
writes the root with the sprite's native width, height and viewBox. The rasteriser does not multiply a group's
opacity into children that have their own, so groups never carry opacity in the output: `El.render` pushes it
down into every leaf. Numbers are written with at most two decimals, so the files stay stable and small. Gradients over a shape's
box are written in percentages, the only form the rasteriser scales to the box.
"""
import math


def num(value):
    """A number as SVG text: integers bare, others with two decimals at most."""
    if isinstance(value, str):
        return value
    rounded = round(float(value), 2)
    if rounded == int(rounded):
        return str(int(rounded))
    return ("%.2f" % rounded).rstrip("0")


class El:
    """One element: tag, attributes (underscores in keys become dashes) and children."""

    def __init__(self, tag, children=(), **attrs):
        self.tag = tag
        self.attrs = {key.rstrip("_").replace("_", "-"): value for key, value in attrs.items() if value is not None}
        self.children = list(children)

    def render(self, alpha=1.0):
        opacity = float(self.attrs.get("opacity", 1.0)) * alpha
        if self.tag == "g":
            attrs = {k: v for k, v in self.attrs.items() if k != "opacity"}
            inner = "".join(child.render(opacity) for child in self.children)
            return "<g%s>%s</g>" % (_attr_text(attrs), inner)
        attrs = dict(self.attrs)
        attrs.pop("opacity", None)
        if opacity < 0.999:
            attrs["opacity"] = num(max(0.0, opacity))
        return "<%s%s/>" % (self.tag, _attr_text(attrs))


def _attr_text(attrs):
    return "".join(' %s="%s"' % (key, num(value)) for key, value in attrs.items())


# ---- element helpers ----


def rect(x, y, w, h, fill, rx=0, **kw):
    return El("rect", x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, **kw)


def circle(cx, cy, r, fill, **kw):
    return El("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return El("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def path(d, fill, **kw):
    return El("path", d=d, fill=fill, **kw)


def polygon(points, fill, **kw):
    return El("polygon", points=" ".join("%s,%s" % (num(x), num(y)) for x, y in points), fill=fill, **kw)


def line(x1, y1, x2, y2, stroke, width, **kw):
    return El("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, **kw)


def group(children, transform=None, opacity=None):
    return El("g", children, transform=transform, opacity=opacity)


def moved(children, dx, dy, opacity=None):
    return group(children, "translate(%s %s)" % (num(dx), num(dy)), opacity)


def scaled(children, cx, cy, sx, sy=None, opacity=None):
    """The children scaled about (cx, cy)."""
    sy = sx if sy is None else sy
    transform = "translate(%s %s) scale(%s %s) translate(%s %s)" % (
        num(cx), num(cy), num(sx), num(sy), num(-cx), num(-cy))
    return group(children, transform, opacity)


def turned(children, degrees, cx, cy):
    return group(children, "rotate(%s %s %s)" % (num(degrees), num(cx), num(cy)))


def tinted(element, fill):
    """A copy of a leaf element (or group) with every fill and stroke in one colour: shadows, silhouettes."""
    copy = El(element.tag, [tinted(child, fill) for child in element.children])
    copy.attrs = dict(element.attrs)
    if element.tag != "g":
        if copy.attrs.get("fill", "none") != "none":
            copy.attrs["fill"] = fill
        if copy.attrs.get("stroke", "none") != "none":
            copy.attrs["stroke"] = fill
    return copy


# ---- geometry ----


def star_points(cx, cy, outer, inner, count=5, start_degrees=-90):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(start_degrees + i * 180.0 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def regular_points(cx, cy, radius, count, start_degrees=-90):
    return [(cx + radius * math.cos(math.radians(start_degrees + i * 360.0 / count)),
             cy + radius * math.sin(math.radians(start_degrees + i * 360.0 / count))) for i in range(count)]


def on_circle(cx, cy, radius, degrees):
    """The point at `degrees` clockwise from the top of a circle."""
    angle = math.radians(degrees - 90)
    return cx + radius * math.cos(angle), cy + radius * math.sin(angle)


def wedge(cx, cy, radius, from_degrees, to_degrees, inner=0):
    """Path data of a ring sector between two angles (clockwise from the top)."""
    x1, y1 = on_circle(cx, cy, radius, from_degrees)
    x2, y2 = on_circle(cx, cy, radius, to_degrees)
    large = 1 if to_degrees - from_degrees > 180 else 0
    if inner <= 0:
        return "M%s %s L%s %s A%s %s 0 %d 1 %s %s Z" % (
            num(cx), num(cy), num(x1), num(y1), num(radius), num(radius), large, num(x2), num(y2))
    x3, y3 = on_circle(cx, cy, inner, to_degrees)
    x4, y4 = on_circle(cx, cy, inner, from_degrees)
    return "M%s %s A%s %s 0 %d 1 %s %s L%s %s A%s %s 0 %d 0 %s %s Z" % (
        num(x1), num(y1), num(radius), num(radius), large, num(x2), num(y2), num(x3), num(y3),
        num(inner), num(inner), large, num(x4), num(y4))


def round_rect_path(x, y, w, h, r):
    return "M%s %s H%s Q%s %s %s %s V%s Q%s %s %s %s H%s Q%s %s %s %s V%s Q%s %s %s %s Z" % tuple(
        num(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h, x + w - r, y + h,
                         x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y))


# ---- the document ----


class Doc:
    """One SVG file: its native size, its gradients and its elements in drawing order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._gradients = {}
        self._defs = []
        self.body = []

    def add(self, *elements):
        for element in elements:
            if isinstance(element, (list, tuple)):
                self.add(*element)
            else:
                self.body.append(element)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user_space=False):
        """url() of a linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
        coords = 'x1="%s" y1="%s" x2="%s" y2="%s"' % tuple(_unit(v, user_space) for v in (x1, y1, x2, y2))
        return self._gradient("linearGradient", coords, stops, user_space)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user_space=False):
        coords = 'cx="%s" cy="%s" r="%s"' % tuple(_unit(v, user_space) for v in (cx, cy, r))
        if fx is not None:
            coords += ' fx="%s" fy="%s"' % (_unit(fx, user_space), _unit(fy, user_space))
        return self._gradient("radialGradient", coords, stops, user_space)

    def vertical(self, top, bottom, middle=None):
        """The house gradient: light at the top, dark at the bottom."""
        if middle:
            return self.linear([(0, top), (0.5, middle), (1, bottom)])
        return self.linear([(0, top), (1, bottom)])

    def _gradient(self, kind, coords, stops, user_space):
        units = ' gradientUnits="userSpaceOnUse"' if user_space else ""
        stop_text = "".join(_stop(stop) for stop in stops)
        key = (kind, coords, units, stop_text)
        if key not in self._gradients:
            gradient_id = "g%d" % len(self._gradients)
            self._gradients[key] = gradient_id
            self._defs.append('<%s id="%s" %s%s>%s</%s>' % (kind, gradient_id, coords, units, stop_text, kind))
        return "url(#%s)" % self._gradients[key]

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (
            self.width, self.height, self.width, self.height)
        defs = "<defs>%s</defs>\n" % "".join(self._defs)
        body = "".join(element.render() for element in self.body)
        return head + defs + body + "\n</svg>\n"


def _unit(value, user_space):
    """A gradient coordinate: user units as they are, box fractions as percentages (the rasteriser reads a bare
    fraction as user units, which squeezes the whole gradient into the box's first pixel)."""
    return num(value) if user_space else num(value * 100) + "%"


def _stop(stop):
    offset, colour = stop[0], stop[1]
    opacity = ' stop-opacity="%s"' % num(stop[2]) if len(stop) > 2 else ""
    return '<stop offset="%s" stop-color="%s"%s/>' % (num(offset), colour, opacity)
