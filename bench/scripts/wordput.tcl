proc main {n} { set words {}
 for {set i 1} {$i <= $n} {incr i} { lappend words "w" }
 for {set i 0} {$i < $n} {incr i} { lset words $i [expr {$i + 1}] }
 puts [string length "[join $words " "] "] }
main 20000
