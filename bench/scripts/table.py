def main():
    t = "".join(f"row{i},{i},{i % 7}\n" for i in range(1, 50001))
    s = 0
    for l in t.rstrip("\n").split("\n"):
        f = l.split(",")
        s += int(f[1]) + int(f[2]) + l.find(",") + 1
    print(s)
main()
