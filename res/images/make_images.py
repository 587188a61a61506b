#!/usr/bin/env python3
"""Draws the program's icon (32x32, 16x16) and the toolbar strip (8 images of
16x15 in one 128x15 strip: new, open, save, cut, copy, paste, print, about),
with its double-size twin toolbar@2x.png for screens at scale 2: each image
enlarged by Scale2x, which keeps the pixel art's edges hard and rounds its
diagonals instead of blurring them.
The desktop's larger icons (48 to 256 pixels and the scalable SVG) are the
same design drawn as shapes, smoothed, so that they stay sharp when large.
Standard library only; run from this folder to regenerate the image files."""
import struct
import zlib

PALETTE = {
    '.': (0, 0, 0, 0),          # transparent
    'k': (0, 0, 0, 255),        # black
    'w': (255, 255, 255, 255),  # white
    'g': (128, 128, 128, 255),  # grey
    'l': (192, 192, 192, 255),  # light grey
    'b': (0, 0, 128, 255),      # navy
    'B': (0, 0, 255, 255),      # blue
    'y': (255, 255, 0, 255),    # yellow
    'o': (128, 128, 0, 255),    # olive
    'r': (255, 0, 0, 255),      # red
    'c': (0, 128, 128, 255),    # teal
}

NEW = """
..kkkkkkkk......
..kwwwwwwkk.....
..kwwwwwwkwk....
..kwwwwwwkkkk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kwwwwwwwwwk...
..kkkkkkkkkkk...
................
"""
OPEN = """
................
...........kkk..
..........k...k.
.kkk.....k.....k
kyyykkkkkkk...kk
kywywywywk.....k
kwywywywyk......
kywywkkkkkkkkkk.
kwywkoooooooook.
kywkoooooooook..
kwkoooooooook...
kkoooooooook....
kkkkkkkkkkk.....
................
................
"""
SAVE = """
................
.kkkkkkkkkkkkkk.
.kckkkkkkkkkkck.
.kckwwwwwwwwkck.
.kckwwwwwwwwkck.
.kckwwwwwwwwkck.
.kckwwwwwwwwkck.
.kcckkkkkkkkcck.
.kccccccccccccck
.kccckkkkkkkkcck
.kccckllllkwkcck
.kccckllllkwkcck
.kccckllllkwkcck
..kkkkkkkkkkkkk.
................
"""
CUT = """
................
....k.....k.....
....k.....k.....
....k.....k.....
....kk...kk.....
.....k...k......
.....kk.kk......
......kkk.......
.......k........
......bkb.......
...bbbb.bbbb....
..b..b...b..b...
..b..b...b..b...
..b..b...b..b...
...bb.....bb....
"""
COPY = """
kkkkkk..........
kwwwwkk.........
kwkkwkwk........
kwwwwkkkk.......
kwkkkkbbbbbb....
kwwwwbwwwwbbb...
kwkkkbwkkwbwbb..
kwwwwbwwwwbbbbb.
kwkkkbwkkkkkwwb.
kwwwwbwwwwwwwwb.
kkkkkbwkkkkkkwb.
.....bwwwwwwwwb.
.....bwkkkkkkwb.
.....bwwwwwwwwb.
.....bbbbbbbbbb.
"""
PASTE = """
....kkkk........
.kkkkyykkkk.....
kooklkklkook....
kookkkkkkook....
kooooooooook....
kooookbbbbbbb...
kooookbwwwwbbb..
kooookbwkkwbwbb.
kooookbwwwwbbbbb
kooookbwkkkkkwwb
kooookbwwwwwwwwb
.kkkkkbwkkkkkkwb
......bwwwwwwwwb
......bbbbbbbbbb
................
"""
PRINT = """
................
....kkkkkkkk....
....kwwwwwwk....
....kwkkkkwk....
....kwwwwwwk....
..kkkkkkkkkkkk..
.kllllllllllllk.
.kllllllllllllk.
.kllllllllllyyk.
.kkkkkkkkkkkkkk.
.klllllllllllk..
..kwwwwwwwwwk...
..kwkkkkkkkwk...
..kkkkkkkkkkk...
................
"""
ABOUT = """
................
......kkkk......
....kkBBBBkk....
...kBBBwwBBBk...
..kBBBBwwBBBBk..
..kBBBBBBBBBBk..
.kBBBBwwwBBBBBk.
.kBBBBBwwBBBBBk.
.kBBBBBwwBBBBBk.
..kBBBBwwBBBBk..
..kBBBwwwwBBBk..
...kBBBBBBBBk...
....kkBBBBkk....
......kkkk......
................
"""
ICON16 = """
bbbbbbbbbbbbbbbb
bBBBBBBBBBBBBBBb
bBwwBBBBBBBBwwBb
bBwwBBBBBBBBwwBb
bBBwwBBBBBBwwBBb
bBBwwBBBBBBwwBBb
bBBBwwBBBBwwBBBb
bBBBwwBBBBwwBBBb
bBBBBwwBBwwBBBBb
bBBBBwwBBwwBBBBb
bBBBBBwwwwBBBBBb
bBBBBBwwwwBBBBBb
bBBBBBBwwBBBBBBb
bByyyyyyyyyyyyBb
bBBBBBBBBBBBBBBb
bbbbbbbbbbbbbbbb
"""


def rows(art):
    return [line for line in art.strip('\n').split('\n')]


def scale(art_rows, factor):
    out = []
    for line in art_rows:
        wide = ''.join(ch * factor for ch in line)
        out.extend([wide] * factor)
    return out


def scale2x(art_rows):
    """Scale2x (EPX) on rows of palette letters, each image of a strip on its own."""
    height, width = len(art_rows), len(art_rows[0])

    def at(x, y, fallback):
        # Beyond an image's edge (the strip's images are 16 wide) the pixel itself.
        if 0 <= y < height and 0 <= x < width and x // 16 == fallback[0] // 16:
            return art_rows[y][x]
        return art_rows[fallback[1]][fallback[0]]

    out = []
    for y in range(height):
        top, bottom = [], []
        for x in range(width):
            p = art_rows[y][x]
            a, b = at(x, y - 1, (x, y)), at(x + 1, y, (x, y))
            c, d = at(x - 1, y, (x, y)), at(x, y + 1, (x, y))
            top.append((a if c == a and c != d and a != b else p) + (b if a == b and a != c and b != d else p))
            bottom.append((c if d == c and d != b and c != a else p) + (d if b == d and b != a and d != c else p))
        out.extend([''.join(top), ''.join(bottom)])
    return out


def write_png(path, art_rows):
    write_rgba_png(path, [[PALETTE[ch] for ch in line] for line in art_rows])


def write_rgba_png(path, pixel_rows):
    height = len(pixel_rows)
    width = len(pixel_rows[0])
    raw = bytearray()
    for line in pixel_rows:
        assert len(line) == width, (path, len(line))
        raw.append(0)
        for pixel in line:
            raw.extend(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + \
        chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


# The large icon as shapes on the 16x16 grid of ICON16: a navy-edged blue
# tile, a white "V" and a yellow bar beneath it.
NAVY, BLUE, WHITE, YELLOW = PALETTE['b'], PALETTE['B'], PALETTE['w'], PALETTE['y']
TILE = (0.5, 0.5, 15.5, 15.5)           # x0, y0, x1, y1 of the tile's edge line
TILE_RADIUS = 2.0
EDGE_WIDTH = 1.0
V_SHAPE = [(2.2, 2.2), (4.6, 2.2), (8.0, 10.2), (11.4, 2.2), (13.8, 2.2), (9.1, 12.4), (6.9, 12.4)]
BAR = (2.2, 13.0, 13.8, 14.1)           # x0, y0, x1, y1
LARGE_SIZES = (48, 64, 128, 256)
SUBSAMPLES = 4                          # per axis, for smooth edges


def inside_rounded_rect(x, y, rect, radius):
    x0, y0, x1, y1 = rect
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_polygon(x, y, points):
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def icon_colour_at(x, y):
    """The colour of the shapes at a point of the 16x16 grid, or None."""
    half = EDGE_WIDTH / 2
    x0, y0, x1, y1 = TILE
    if not inside_rounded_rect(x, y, (x0 - half, y0 - half, x1 + half, y1 + half), TILE_RADIUS + half):
        return None
    if not inside_rounded_rect(x, y, (x0 + half, y0 + half, x1 - half, y1 - half), TILE_RADIUS - half):
        return NAVY
    if inside_polygon(x, y, V_SHAPE):
        return WHITE
    bx0, by0, bx1, by1 = BAR
    if bx0 <= x <= bx1 and by0 <= y <= by1:
        return YELLOW
    return BLUE


def draw_large_icon(size):
    """RGBA rows of the icon at size x size, each pixel the mean of its subsamples."""
    step = 16.0 / size / SUBSAMPLES
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    colour = icon_colour_at((px * SUBSAMPLES + sx + 0.5) * step,
                                            (py * SUBSAMPLES + sy + 0.5) * step)
                    if colour:
                        for i in range(3):
                            total[i] += colour[i] * colour[3]
                        total[3] += colour[3]
            alpha = total[3] / SUBSAMPLES ** 2
            row.append(tuple(round(total[i] / total[3]) if total[3] else 0 for i in range(3)) + (round(alpha),))
        pixels.append(row)
    return pixels


def svg_colour(rgba):
    return '#%02x%02x%02x' % rgba[:3]


def write_svg(path):
    x0, y0, x1, y1 = TILE
    bx0, by0, bx1, by1 = BAR
    points = ' '.join('%g,%g' % p for p in V_SHAPE)
    text = f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16">
  <title>Vadro</title>
  <rect x="{x0:g}" y="{y0:g}" width="{x1 - x0:g}" height="{y1 - y0:g}" rx="{TILE_RADIUS:g}"
        fill="{svg_colour(BLUE)}" stroke="{svg_colour(NAVY)}" stroke-width="{EDGE_WIDTH:g}"/>
  <polygon points="{points}" fill="{svg_colour(WHITE)}"/>
  <rect x="{bx0:g}" y="{by0:g}" width="{bx1 - bx0:g}" height="{by1 - by0:g}" fill="{svg_colour(YELLOW)}"/>
</svg>
"""
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    glyphs = [rows(g) for g in (NEW, OPEN, SAVE, CUT, COPY, PASTE, PRINT, ABOUT)]
    strip = [''.join(g[y] for g in glyphs) for y in range(15)]
    write_png('toolbar.png', strip)
    write_png('toolbar@2x.png', scale2x(strip))
    write_png('vadro-16.png', rows(ICON16))
    write_png('vadro-32.png', scale(rows(ICON16), 2))
    for size in LARGE_SIZES:
        write_rgba_png(f'vadro-{size}.png', draw_large_icon(size))
    write_svg('vadro.svg')


if __name__ == '__main__':
    main()
