def main():
    t = "alpha beta gamma delta "
    while len(t) < 1000000:
        t += t
    print(len(t.split()))
main()
