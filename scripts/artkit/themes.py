"""The twelve slot themes: their colours and the small things scattered over their backgrounds.

Each theme keeps the house frame (gold rims, lit bulbs, ink outlines) and brings its own colours: `sky` is the
background from top to bottom, `cabinet` the machine's body (light, dark), `trim` the plate faces of its title
and jackpot panels, `glow` the light behind its jackpot and cards, and `scatter` what drifts over the background.
"""
from .theme_symbols import BY_THEME


class Theme:
    def __init__(self, number, name, sky, cabinet, trim, glow, scatter):
        self.number = number
        self.name = name
        self.sky = sky
        self.cabinet = cabinet
        self.trim = trim
        self.glow = glow
        self.scatter = scatter
        self.motifs = BY_THEME[number]


THEMES = [
    Theme(1, "fruit", ("#FFB74D", "#F57C00", "#5D1F00"), ("#66BB6A", "#1B5E20"), ("#43A047", "#1B5E20"), "#FFF59D",
          "leaves"),
    Theme(2, "gems", ("#4FC3F7", "#1A237E", "#0A0F3C"), ("#5C6BC0", "#1A237E"), ("#3949AB", "#0D1250"), "#B3E5FC",
          "sparkles"),
    Theme(3, "pirates", ("#4DB6AC", "#00514A", "#1A1208"), ("#8D6E63", "#3E2723"), ("#795548", "#2E1B12"), "#FFE082",
          "coins"),
    Theme(4, "space", ("#5E35B1", "#1A1050", "#05030F"), ("#7E57C2", "#1A0F40"), ("#512DA8", "#190B3D"), "#B388FF",
          "stars"),
    Theme(5, "ocean", ("#4DD0E1", "#0277BD", "#012A4A"), ("#26A69A", "#004D40"), ("#0288D1", "#01365A"), "#B2EBF2",
          "bubbles"),
    Theme(6, "pharaoh", ("#FFE082", "#C28B2C", "#3E2A07"), ("#26A69A", "#00463F"), ("#00897B", "#003D36"), "#FFF8E1",
          "sparkles"),
    Theme(7, "west", ("#FFAB40", "#D84315", "#3E1A05"), ("#A1887F", "#4E342E"), ("#8D6E63", "#3E2723"), "#FFE0B2",
          "dust"),
    Theme(8, "candy", ("#F8BBD0", "#EC407A", "#6A1B4D"), ("#80DEEA", "#00838F"), ("#EC407A", "#880E4F"), "#FFFFFF",
          "confetti"),
    Theme(9, "lanterns", ("#FF7043", "#B71C1C", "#3B0505"), ("#E53935", "#6E0B0B"), ("#C62828", "#5E0A0A"), "#FFE082",
          "lights"),
    Theme(10, "winter", ("#9ED8F5", "#2F8FD0", "#0D3C6B"), ("#81D4FA", "#01579B"), ("#0288D1", "#01365A"), "#FFFFFF",
          "snow"),
    Theme(11, "spooks", ("#7E57C2", "#311B92", "#0B0620"), ("#5E35B1", "#1A0F40"), ("#4527A0", "#170A38"), "#FFB74D",
          "stars"),
    Theme(12, "royal", ("#43A047", "#1B5E20", "#06200A"), ("#2E7D32", "#0B3310"), ("#1B5E20", "#062A0C"), "#FFE082",
          "sparkles"),
]
