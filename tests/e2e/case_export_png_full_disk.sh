#!/usr/bin/env bash
# File > Export > PNG... > Single PNG chosen through the menus and the file
# dialog with real keys, over a picture on a disk that is full, the
# dialog's question answered with Replace: the export fails, the picture
# that stood there is byte for byte what it was, nothing is left on the
# disk, and the editor goes on with its document. The small disk is a tmpfs
# in a mount namespace of the case's own, seen by the case and the editor
# only.
if [ -z "${E2E_OWN_MOUNTS:-}" ]; then
    export E2E_OWN_MOUNTS=1
    # Without root, a user namespace of its own lets the case mount.
    own_user=()
    [ "$(id -u)" -eq 0 ] || own_user=(--user --map-root-user)
    exec unshare "${own_user[@]}" --mount --propagation private bash "$0" "$@"
fi
source "$E2E_LIB"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

disk="$E2E_DIR/disk"
mkdir "$disk"
mount -t tmpfs -o size=128k tmpfs "$disk" || fail "the small disk could not be mounted"
convert -size 64x48 xc:'rgb(40,90,200)' "$disk/picture.png"
earlier="$(md5sum <"$disk/picture.png")"
# Whatever room is left goes to a filler file.
dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true

project="$E2E_DIR/drawing.tvd"
empty_project "$project" 400 300 1

start_program "$1" "$project"
capture
loaded_status="$(region_digest 0 1054 1800 22)"

export_item png
name_in_file_dialog 'Export to PNG' "$disk/picture.png"
# The dialog asks before it names a file that exists.
wait_question || fail "the dialog did not ask whether to replace picture.png"
sleep 0.3
answer alt+r
wait_no_window 'Export to PNG' || fail "the dialog stayed after Replace"
sleep 1

kill -0 "$E2E_PID" 2>/dev/null || fail "the editor ended"
[ "$(md5sum <"$disk/picture.png")" = "$earlier" ] || fail "the picture on the full disk was changed"
identify "$disk/picture.png" >/dev/null 2>&1 || fail "the picture on the full disk no longer reads"
left="$(cd "$disk" && echo *)"
[ "$left" = "filler picture.png" ] || fail "the disk holds $left"
[ "$(window_title)" = "$project - Ozmira" ] || fail "unexpected title '$(window_title)'"
capture
[ "$(region_digest 0 1054 1800 22)" != "$loaded_status" ] ||
    fail "the status bar did not report the failed export"

quit_saved
umount "$disk"
echo "PASS"
