proc main {} { set t "alpha beta gamma delta "
 while {[string length $t] < 1000000} { append t $t }
 puts [llength [regexp -all -inline {\S+} $t]] }
main
