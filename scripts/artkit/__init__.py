"""Drawing kit of scripts/make-art: an SVG document builder and the drawings of the slot visit's sprites."""
