# The game's palette, read from src/pages/palette.h, so the pictures and the program share one list of
# colours: palette.GAME['ink'] is '#12162c' (the C++ name without its k, in lower case).
import os
import re

_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'pages', 'palette.h')


def _read():
    with open(_HEADER, encoding='utf-8') as f:
        found = re.findall(r'constexpr Rgba k(\w+)\{(\d+), (\d+), (\d+), 255\};', f.read())
    if not found:
        raise SystemExit(f'no colours found in {_HEADER}')
    return {name.lower(): '#%02x%02x%02x' % (int(r), int(g), int(b)) for name, r, g, b in found}


GAME = _read()
