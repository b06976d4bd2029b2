/* A library that needs another one: built plainly, and with a search path of its own. */
int dependencyvalue(void);

int searchpathvalue(void) { return dependencyvalue() + 1; }
