# The layers of the game, lowest first: each may include its own headers and
# those of the layers below it, never one above. A layer is its folders and
# files; a file is named without its extension and counts for its header and
# source alike, and the longest name that matches a path wins. Each layer
# but `world` and `shell` is one library (tarnwick_NAME); docs/architecture.md
# draws the same order.
set(TARNWICK_LAYERS
  # The tuning every layer reads, and the four held arrows.
  "config: app/Config app/EngineInput app/MotionRates app/Angles app/Tuning"
  # Errors, words and numbers every reader shares.
  "io: io"
  "anim: anim"
  "assets: assets"
  # The engine owns the level, and the level builds the dinosaurs and props
  # the engine moves: one layer, libraries tarnwick_sim and tarnwick_level.
  "world: sim level"
  # How a prop is shown and where it stands, without GL.
  "look: look"
  # What the heads-up display says, without GL.
  "hud: hud"
  # The shell's rules: the key table, what keys do, the command line, the
  # specified tick chain.
  "app: app"
  "check: check"
  "replay: replay"
  "map: map"
  "scene: scene"
  "audio: audio"
  "audio_al: audio/al"
  "campaign: campaign"
  "editor: editor"
  # The command-line programs, the level editor's window and the game's entry
  # point: executables, which nothing includes.
  "shell: cli editor/gl app/MainView"
)

# Includes allowed against the order, each with its reason.
set(TARNWICK_LAYER_EXCEPTIONS
  # A colour's value needs no GL (only ColorSpec::set, compiled with the
  # scene, draws), so Config owns the colours and the map paints with them.
  "scene/ColorSpec.h"
)
