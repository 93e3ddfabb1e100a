# The game's sound cues by name: each is NAME.wav, made by tools/make_cues and played by the
# game, on the desktop and in the browser build alike.
set(PELMORA_CUE_NAMES putthit wall beep3 water crank bad levcomp)
