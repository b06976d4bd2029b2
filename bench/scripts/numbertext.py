def main():
    print(sum(len(str(i * i)) for i in range(1, 100001)))
main()
