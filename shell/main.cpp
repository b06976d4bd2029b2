// The kestravox program: starts the engine.
int main() { return 0; }
