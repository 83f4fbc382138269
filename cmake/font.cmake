# The 8x16 console font, generated at build time. Until the generator lands, a blank font.
set(TREVANT_GENERATED_SOURCES "")
