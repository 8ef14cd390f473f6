# Sourced by load.sh and upgrade.sh: the schema version that the files beside it build.
# The first release is version 1; each changes/NNNN_*.sql brings version NNNN-1 to NNNN.

# Prints the change scripts in order, one path a line.
change_scripts() {
  local dir="$1/changes" f
  for f in "$dir"/[0-9][0-9][0-9][0-9]_*.sql; do
    [ -f "$f" ] && echo "$f"
  done | LC_ALL=C sort
}

# Prints the schema version of the files under DIR.
schema_version() {
  local last
  last="$(change_scripts "$1" | tail -n 1)"
  if [ -z "$last" ]; then echo 1; return; fi
  last="$(basename "$last")"
  echo $((10#${last%%_*}))
}
