def main(n):
    words = ["w"] * n
    for i in range(n):
        words[i] = str(i + 1)
    print(len(" ".join(words) + " "))


main(20000)
