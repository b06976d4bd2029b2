proc main {} { set n 0
 for {set i 1} {$i <= 100000} {incr i} { incr n [string length [expr {$i * $i}]] }
 puts $n }
main
