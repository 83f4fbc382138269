"""Writes a module's .wasm as a script that hands its bytes to the page.

A page opened from file:// may not fetch the .wasm beside it (Chromium refuses), but it
may always load a script, so page.js loads this one there instead.
"""
import base64
import sys

source, target = sys.argv[1], sys.argv[2]
with open(source, "rb") as f:
    encoded = base64.b64encode(f.read()).decode("ascii")
with open(target, "w", encoding="ascii") as f:
    f.write(f'window.trevantWasmBase64 = "{encoded}";\n')
