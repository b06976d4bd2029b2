// What closing a window calls of the mouse messages: declared here with the signature the browse
// code gives it, and defined by it (tests bring doubles).
#pragma once

// Sends the message of the token ("mouseLeave" for 2105) to the object under the mouse; 0 or an
// error.
short sendmous(short token);
