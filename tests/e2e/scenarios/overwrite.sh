# Saving over an existing file asks first: No leaves the file as it was,
# Sí replaces it.

# Alt+O, G, the path of an existing file, Return: prints the ids of the save
# dialog and of its question.
save_over()
{
    local dialog question
    menu g
    dialog=$(wait_window "Guardar como")
    file_dialog_enter "$dialog" "$1"
    question=$(wait_window "Guardar como" "$dialog")
    echo "$dialog $question"
}

scenario()
{
    local file="$WORK/icono.ico" saved windows dialog question
    note "pencil dots, saved to a new file"
    cell_click 3 3 1
    cell_click 4 5 1
    cell_click 30 28 3 # the right button's white: no change
    cell_click 31 0 1
    art_new .
    art_set 3 3 k
    art_set 4 5 k
    art_set 31 0 k
    expect_screen "the dots"
    save_as "$file"
    expect_title "Tesela - $file"
    wait_file "$file"
    saved=$(bmp_art "$file")
    expect_art "the first save" "$saved"
    cp "$file" "$WORK/before.ico"

    note "Limpiar with the right button (white), then save over it and answer No"
    command_button clear 3
    art_new .
    expect_screen "the cleared image"
    windows=$(save_over "$file")
    read -r dialog question <<<"$windows"
    keys_to "$question" alt+n
    wait_gone "$question"
    # No goes back to the dialog, which is then cancelled.
    xdotool search --onlyvisible --name '^Guardar como$' | grep -qx "$dialog" || fail "the save dialog closed after No"
    keys_to "$dialog" Escape
    wait_gone "$dialog"
    # Something the editor must do after the dialog, so that a late write would be seen.
    command_button clear 1
    art_new k
    expect_screen "the image cleared in black"
    cmp "$WORK/before.ico" "$file" || fail "answering No changed the file"
    expect_title "Tesela - $file"

    note "save over it again and answer Sí"
    windows=$(save_over "$file")
    read -r dialog question <<<"$windows"
    keys_to "$question" alt+s
    wait_gone "$question"
    wait_gone "$dialog"
    wait_file_changed "$file" "$WORK/before.ico" || fail "answering Sí did not write the file"
    saved=$(bmp_art "$file")
    expect_art "the file saved over the old one" "$saved"
    expect_title "Tesela - $file"
}
