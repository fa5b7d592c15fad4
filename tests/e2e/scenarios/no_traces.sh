# A run that opens and saves through the real dialogs, then ends through
# "&Salir", leaves nothing in the user's home: no configuration (Qt's file
# dialog would keep its folder history there), no data, no cache.

EDITOR_ENDS=1

scenario()
{
    local png="$WORK/files/rojo.png" saved="$WORK/files/guardado.ico" i left
    mkdir -p "$WORK/files"
    convert -size 2x2 xc:red "PNG24:$png"
    open_file "$png"
    expect_title "Tesela - $png"
    save_as "$saved"
    wait_file "$saved"
    # The second dialog of the run starts where the first one left off.
    open_file "$png"
    menu s
    for i in $(seq 50); do
        editor_alive || break
        sleep 0.1
    done
    editor_alive && fail "the editor did not end through \"&Salir\""
    left=$(cd "$WORK/home" && find . -mindepth 1 | sort)
    [ -z "$left" ] || fail "the run left these in the home folder: $(echo; echo "$left")"
    left=$(find "$WORK/runtime" -mindepth 1 -name 'tesela-*')
    [ -z "$left" ] || fail "the run left its settings folder behind: $left"
    note "the home folder is as empty as it was"
}
