"""Every sprite scripts/make-art writes: (atlas, name, document), and the slice borders per atlas."""
from . import machine, symbols, theme_symbols, themes


def sprites():
    yield from _normal_symbols()
    yield from _theme_symbols()
    yield from _theme_panels()


def slices():
    return {}


def _normal_symbols():
    for number, draw in symbols.NORMAL.items():
        yield "normal", "img_%d" % number, symbols.symbol(draw)
        yield "normal", "img_%d_blur" % number, symbols.blurred(draw)


def _theme_symbols():
    for theme, draws in theme_symbols.BY_THEME.items():
        for number, draw in zip((5, 6, 7), draws):
            jackpot = number == 7
            yield str(theme), "img_%d" % number, symbols.symbol(draw, jackpot)
            yield str(theme), "img_%d_blur" % number, symbols.blurred(draw, jackpot)


def _theme_panels():
    for theme in themes.THEMES:
        atlas = str(theme.number)
        yield atlas, "img_bg_slots", machine.machine(theme)
        yield atlas, "img_bg", machine.background(theme)
        yield atlas, "img_title", machine.title(theme)
        yield atlas, "img_bg_jackpot", machine.jackpot_panel(theme)
