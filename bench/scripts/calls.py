def weigh(a, b, c):
    return a + b * c
def main():
    x = 0
    for i in range(1, 200001):
        x = x + weigh(i, 2, 3)
    print(x)
main()
