def main():
    t = "".join(f"line number {i} of the text\n" for i in range(1, 100001))
    print(sum(len(l) for l in t.split("\n")))
main()
