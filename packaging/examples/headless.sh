#!/bin/sh
# The dialogue without a screen: the keys typed for a 12 V, 5 A positive regulator with
# 5 % resistors, every screen that waits for a key kept in snaps/ (the results screen is
# snaps/0006.png, its text snaps/0006.txt).
set -e
printf '\r1\r12\r5\r5\r\r3\r' | trevant --headless --snapshots snaps
