def main(n):
    lines = ["x,y,z"] * n
    for i in range(n):
        items = lines[i].split(",")
        items[1] = str(i + 1)
        lines[i] = ",".join(items)
    print(len("\n".join(lines) + "\n"))
main(20000)
