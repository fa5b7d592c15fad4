# The session's requests to end: SIGTERM (logging out), SIGHUP and SIGINT
# end the editor as "&Salir" does, with no question (a drawing unsaved, a
# dialog open), with exit status 0 and without its settings folder; a
# hang-up it was started to ignore (nohup) leaves it running.

EDITOR_ENDS=1

# The run's settings folder of the one editor running.
settings_folder()
{
    local found
    found=$(find "$WORK/runtime" -mindepth 1 -maxdepth 1 -name 'tesela-*')
    [ "$(grep -c . <<<"$found")" -eq 1 ] || fail "not one settings folder of the editor: ${found:-none}"
    echo "$found"
}

# end_by SIGNAL: sends it to the editor, which must end with status 0 and
# take its settings folder along.
end_by()
{
    local signal=$1 folder i status=0
    folder=$(settings_folder)
    kill -s "$signal" "$APP_PID"
    for i in $(seq 100); do
        editor_alive || break
        sleep 0.1
    done
    editor_alive && fail "the editor still runs 10 s after SIG$signal"
    wait "$APP_PID" || status=$?
    [ "$status" -eq 0 ] || fail "SIG$signal ended the editor with status $status: $(cat "$WORK/editor.log")"
    [ ! -e "$folder" ] || fail "SIG$signal left the settings folder $folder"
    note "SIG$signal: exit status 0, settings folder gone"
}

scenario()
{
    note "SIGTERM with a drawing never saved"
    cell_click 3 3 1
    art_new .
    art_set 3 3 k
    expect_screen "the dot"
    end_by TERM

    note "SIGHUP while the dialog of \"&Abrir\" is open"
    start_editor "$EDITOR"
    menu a
    wait_window "Abrir" >/dev/null
    end_by HUP

    note "SIGINT, as Ctrl+C in a terminal sends it"
    start_editor "$EDITOR"
    end_by INT

    note "started to ignore SIGHUP, as nohup starts it: a hang-up leaves it running"
    EDITOR_SIGNALS=(--default-signal=INT,TERM --ignore-signal=HUP)
    start_editor "$EDITOR"
    kill -s HUP "$APP_PID"
    # Had the hang-up ended it, this dot would never show.
    cell_click 5 5 1
    art_new .
    art_set 5 5 k
    expect_screen "a dot drawn after the hang-up"
    editor_alive || fail "the editor ended on a hang-up it was started to ignore"
    end_by TERM
}
