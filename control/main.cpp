// Placeholder entry point; the run frame is built on the configuration object.
int main() { return 0; }
