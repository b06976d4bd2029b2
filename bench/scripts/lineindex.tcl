proc main {} { set t ""
 for {set i 1} {$i <= 20000} {incr i} { append t "$i\n" }
 set lines [split $t "\n"]
 set s 0
 for {set i 0} {$i < 20000} {incr i} { incr s [lindex $lines $i] }
 puts $s }
main
