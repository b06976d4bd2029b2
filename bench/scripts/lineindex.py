def main():
    t = "".join(f"{i}\n" for i in range(1, 20001))
    lines = t.split("\n")
    print(sum(int(lines[i]) for i in range(20000)))
main()
