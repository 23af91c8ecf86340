10 MODE 1:ink 0,1:ink 1,24:ink 2,20:ink 3,6
