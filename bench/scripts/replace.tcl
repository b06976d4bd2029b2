proc main {n} { set t ""
 for {set i 1} {$i <= $n} {incr i} { append t "a-b-c-d-e-f-g-h-i-j-k\n" }
 puts [string length [string map {- +=} $t]] }
main 40000
