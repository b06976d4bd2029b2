def main():
    t = "".join(f"alpha beta {i} " for i in range(1, 50001))
    print(sum(int(w) for w in t.split() if w.lstrip("-").isdigit()))
main()
