// The hook through which opening a project by reference asks whether the project may be used.
#pragma once

struct file;

// 0 when the project may be used; any other answer closes it and the reference fails with 103.
// Projects carry no password here: always 0.
short checkpassword(file* project);
