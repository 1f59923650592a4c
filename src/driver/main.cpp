// The one main program of brinova.
int main(int argc, char** argv) { return 0; }
