proc weigh {a b c} { return [expr {$a + $b * $c}] }
proc main {} { set x 0
  for {set i 1} {$i <= 200000} {incr i} { set x [expr {$x + [weigh $i 2 3]}] }
  puts $x }
main
