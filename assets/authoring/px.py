# Authoring aid for the pixel-art endings: emits SVG primitives on integer pixels (crisp, no anti-aliasing).
import random

from palette import GAME

# The game's own colours come from the program's palette; the shades only the pixel art uses are here.
PAL = {
    'ink': GAME['ink'], 'navy': GAME['navy'], 'night': '#181c36', 'plum': GAME['plum'], 'dplum': '#24162a',
    'umber': GAME['umber'], 'paper': GAME['paper'], 'orange': GAME['orange'], 'amber': GAME['amber'],
    'teal': GAME['teal'], 'dteal': '#2f8f80', 'lav': GAME['lavender'], 'dlav': '#6a5aa8', 'coral': GAME['coral'],
    'dcoral': '#c2535f',
    'red': '#f3414b', 'white': '#f4f2fb', 'snow': '#dcd6f2', 'snowsh': '#a9a2d0', 'grey': '#7c7898',
    'dgrey': '#4a4866', 'black': '#0b0b16', 'skin': '#f2c29a', 'skinsh': '#c98b6a', 'hair': '#5a3424',
    'wood': '#6b4432', 'dwood': '#4a2c22', 'blue': '#5aa0ff', 'dblue': '#2c4a9a', 'brick': '#5a3040',
    'dbrick': '#43243a', 'win': '#2a2a4a', 'gold': '#e0a040', 'green': '#4f8f6a', 'dgreen': '#2f5a46',
}


class Pix:
    def __init__(self, title, w=480, h=270, seed=1):
        self.w, self.h = w, h
        self.parts = []
        self.defs = []
        self.title = title
        self.rng = random.Random(seed)
        self.dithers = {}
        self.override = None

    def c(self, col):
        if self.override:
            return PAL.get(self.override, self.override)
        return PAL.get(col, col)

    def raw(self, s):
        self.parts.append(s)

    def comment(self, s):
        self.parts.append(f'<!-- {s} -->')

    def rect(self, x, y, w, h, col):
        if w <= 0 or h <= 0:
            return
        self.parts.append(f'<rect x="{int(x)}" y="{int(y)}" width="{int(w)}" height="{int(h)}" fill="{self.c(col)}"/>')

    def px(self, x, y, col):
        self.rect(x, y, 1, 1, col)

    def circle(self, cx, cy, r, col):
        self.parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{self.c(col)}"/>')

    def ellipse(self, cx, cy, rx, ry, col):
        self.parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{self.c(col)}"/>')

    def poly(self, pts, col):
        d = 'M' + ' L'.join(f'{int(x)} {int(y)}' for x, y in pts) + 'z'
        self.parts.append(f'<path d="{d}" fill="{self.c(col)}"/>')

    def line(self, x0, y0, x1, y1, col):
        # a one-pixel Bresenham line as rects, so it stays on the grid
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        dx = abs(x1 - x0); dy = -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1; sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.px(x0, y0, col)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy; x0 += sx
            if e2 <= dx:
                err += dx; y0 += sy

    def dither(self, x, y, w, h, col, kind='checker'):
        """Covers a rect with every other pixel of `col`: the pixel-art way to fade light."""
        key = (col, kind)
        if key not in self.dithers:
            pid = f'd{len(self.dithers)}'
            self.dithers[key] = pid
            c = self.c(col)
            if kind == 'checker':
                body = f'<rect width="1" height="1" fill="{c}"/><rect x="1" y="1" width="1" height="1" fill="{c}"/>'
                size = 2
            elif kind == 'sparse':
                body = f'<rect width="1" height="1" fill="{c}"/><rect x="2" y="2" width="1" height="1" fill="{c}"/>'
                size = 4
            else:  # 'lines'
                body = f'<rect width="2" height="1" fill="{c}"/>'
                size = 2
            self.defs.append(f'<pattern id="{pid}" width="{size}" height="{size}" patternUnits="userSpaceOnUse">{body}</pattern>')
        self.parts.append(f'<rect x="{int(x)}" y="{int(y)}" width="{int(w)}" height="{int(h)}" fill="url(#{self.dithers[key]})"/>')

    def dither_circle(self, cx, cy, r, col, kind='checker'):
        self.dither(0, 0, 0, 0, col, kind)  # make sure the pattern exists
        pid = self.dithers[(col, kind)]
        self.parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{pid})"/>')

    def dither_poly(self, pts, col, kind='checker'):
        self.dither(0, 0, 0, 0, col, kind)
        pid = self.dithers[(col, kind)]
        d = 'M' + ' L'.join(f'{int(x)} {int(y)}' for x, y in pts) + 'z'
        self.parts.append(f'<path d="{d}" fill="url(#{pid})"/>')

    def sprite(self, x, y, rows, key, flip=False):
        """Draws an ASCII sprite; each letter maps to a colour in `key`, '.' is transparent."""
        for j, row in enumerate(rows):
            if flip:
                row = row[::-1]
            i = 0
            while i < len(row):
                ch = row[i]
                if ch == '.' or ch == ' ':
                    i += 1
                    continue
                k = i
                while k < len(row) and row[k] == ch:
                    k += 1
                self.rect(x + i, y + j, k - i, 1, key[ch])
                i = k

    def svg(self, header):
        out = ['<?xml version="1.0" encoding="UTF-8"?>', f'<!-- {header} -->',
               f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}" shape-rendering="crispEdges">']
        if self.defs:
            out.append('<defs>')
            out += ['  ' + d for d in self.defs]
            out.append('</defs>')
        out += self.parts
        out.append('</svg>')
        return '\n'.join(out) + '\n'


def outlined(p, col, draw):
    """Draws `draw(dx, dy)` four times shifted in the outline colour, then once as it is."""
    p.override = col
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        draw(dx, dy)
    p.override = None
    draw(0, 0)
