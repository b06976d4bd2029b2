def main():
    t = "".join(f"{i}," for i in range(1, 200001))
    print(sum(int(x) for x in t.rstrip(",").split(",")))
main()
