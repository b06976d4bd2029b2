def main():
    x = 0
    for i in range(1, 1000001):
        x += i
    print(x)
main()
