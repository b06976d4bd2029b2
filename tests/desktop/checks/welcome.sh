# The Welcome example as a new user tries it: on card 2, a click below the field's text and " Zq"
# typed; Next, then the window closed by the window manager ends the program with the text kept.
example Welcome
launch Welcome
click 330 262   # Next: card 2
click 200 180   # below the text of card 2's field
typetext " Zq"
click 330 262   # Next: card 3
close_window Welcome
expect "the program ends when Welcome closes" "$program_status" 0
expect "the typed word ends card 2's text" "$(headless Welcome 'go card 2' 'put last word of card field 1')" Zq
