# The four series files, written at build time into build/drive-c/MERIDALE/.
add_custom_target(trevant_series)
