// Placeholder entry; the command line and the front ends replace it.
int main() { return 0; }
