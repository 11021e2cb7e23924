"""A colour word's picture: a paint blob of that colour with a glossy highlight."""

# A round blob with six soft bumps, in the 36 x 36 box of the other pictures.
BLOB = ("M18 4 C22 4 23 7 26 7 C30 7 32 10 31 14 C30 17 33 19 32 23 C31 27 27 27 25 30 "
        "C23 33 20 32 18 32 C15 32 12 33 10 30 C8 27 4 27 4 23 C3 19 6 17 5 14 C4 10 6 7 10 7 "
        "C13 7 14 4 18 4 Z")


def svg(colour):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">\n'
            f'  <path d="{BLOB}" fill="{colour}" stroke="#00000040" stroke-width="0.8"/>\n'
            f'  <ellipse cx="13" cy="12" rx="4" ry="2.4" fill="#ffffff" opacity="0.55" '
            f'transform="rotate(-30 13 12)"/>\n'
            f'  <circle cx="30" cy="31" r="2" fill="{colour}" stroke="#00000040" stroke-width="0.5"/>\n'
            f'</svg>\n')
