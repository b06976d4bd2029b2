proc main {} { set t ""
 for {set i 1} {$i <= 50000} {incr i} { append t "row$i,$i,[expr {$i % 7}]\n" }
 set s 0
 foreach l [split [string trimright $t "\n"] "\n"] {
  set f [split $l ","]
  incr s [expr {[lindex $f 1] + [lindex $f 2] + [string first "," $l] + 1}] }
 puts $s }
main
