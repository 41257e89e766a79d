"""Simple recognisable art for the sample data: flat fills and outlined boxes on a canvas, and
strips of frames laid side by side with a transparent margin.
"""

from archive import Frame


class Canvas:
    """A grid of pixel values: palette indices or (r, g, b) tuples, whichever the caller uses."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def fill(self, x, y, width, height, value):
        for row in self.pixels[y:y + height]:
            row[x:x + width] = [value] * width

    def outline(self, x, y, width, height, value):
        """A one-pixel frame along the edges of the rectangle."""
        self.fill(x, y, width, 1, value)
        self.fill(x, y + height - 1, width, 1, value)
        self.fill(x, y, 1, height, value)
        self.fill(x + width - 1, y, 1, height, value)

    def rows(self):
        return [list(row) for row in self.pixels]


def box_strip(colours, width, height, background, outline=None):
    """One frame per colour, each width x height, side by side with a one-pixel margin of the
    background colour all round, so that the top-left pixel is the background (the client takes
    that pixel as the transparent colour). Each frame is a flat box, outlined when outline is
    given. The pivot puts the frame's bottom centre at the drawing position.
    Returns (canvas, frames).
    """
    canvas = Canvas(1 + len(colours) * (width + 1), height + 2, background)
    frames = []
    for i, colour in enumerate(colours):
        x = 1 + i * (width + 1)
        canvas.fill(x, 1, width, height, colour)
        if outline is not None:
            canvas.outline(x, 1, width, height, outline)
        frames.append(Frame(x, 1, width, height, -(width // 2), -height))
    return canvas, frames
