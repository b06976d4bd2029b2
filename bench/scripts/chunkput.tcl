proc main {n} { set lines {}
 for {set i 1} {$i <= $n} {incr i} { lappend lines "x,y,z" }
 for {set i 0} {$i < $n} {incr i} {
   set items [split [lindex $lines $i] ","]
   lset items 1 [expr {$i + 1}]
   lset lines $i [join $items ","] }
 puts [string length "[join $lines "\n"]\n"] }
main 20000
