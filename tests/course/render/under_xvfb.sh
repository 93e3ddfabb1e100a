# Runs the given program with DISPLAY set to a private Xvfb, stopped when the program ends.
. "$E2E_LIB"
start_xvfb
"$@"
