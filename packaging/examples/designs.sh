#!/bin/sh
# A few designs without the dialogue, each written beside this script's working folder.
set -e

# One design: its parts list on standard output, its results screen as a picture, the
# design and its review as a page to read or print.
trevant design --volts 12 --amps 5 --tolerance 5 --png results-12V-5A.png \
    --report report-12V-5A.html

# A negative regulator as a whole design in JSON, and its circuit as a SPICE netlist
# (ngspice -b regulator-9V-2A.cir runs it).
trevant design --volts -9 --amps 2 --tolerance 10 --format json \
    --netlist regulator-9V-2A.cir >design-9V-2A.json

# Every positive design of 5 to 15 V at 1 A with 1 % and 5 % resistors, one CSV row each.
trevant sweep --volts 5..15 --amps 1 --tolerance 1,5 --polarity positive >sweep.csv
