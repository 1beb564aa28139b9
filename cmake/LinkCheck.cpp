// The program that links one whole layer library against the layers below it; it never runs.
int main() {
    return 0;
}
