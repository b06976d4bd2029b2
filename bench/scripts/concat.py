def main():
    t = ""
    for _ in range(300000):
        t += "x"
    print(len(t))
main()
