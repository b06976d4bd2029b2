// Deleting the current window with all its cards, backgrounds and objects from its project.
#pragma once

// 0 (also when a handler went elsewhere or the project is locked, which says so in the result),
// 175 in a restricted window, or a handler's or the file check's error.
short deletewindow();
