def main(n):
    t = "".join("a-b-c-d-e-f-g-h-i-j-k\n" for _ in range(n))
    print(len(t.replace("-", "+=")))
main(40000)
