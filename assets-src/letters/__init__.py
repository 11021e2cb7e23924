"""The letters part's art: the stroke table (strokes.py) and the shared drawing helpers (art.py)."""
